// Stands in for the analytics service's bundle in unit tests, which drive a fake client instead.
const posthog = {};
export default posthog;
