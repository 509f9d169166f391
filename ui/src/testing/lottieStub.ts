// jsdom has no canvas, which the Lottie player needs as soon as it loads.
const noop = () => undefined;
const lottie = { loadAnimation: () => ({ destroy: noop, setSubframe: noop, goToAndStop: noop, play: noop }) };
export default lottie;
