// The animation features of the motion components, loaded after the first paint of either window.
export { domMax as default } from 'motion/react';
