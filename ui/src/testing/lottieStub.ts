// jsdom has no canvas, which the Lottie player needs as soon as it loads.
const lottie = { loadAnimation: () => ({ destroy: () => undefined }) };
export default lottie;
