// Addresses that the build may set; the defaults are the maker's public ones.
export const SUPPORT_EMAIL = import.meta.env.VITE_SUPPORT_EMAIL || 'support@talmo.app';
export const WEBSITE_URL = import.meta.env.VITE_WEBSITE_URL || 'https://talmo.app';
export const FANPAGE_URL = import.meta.env.VITE_FANPAGE_URL || 'https://www.facebook.com/talmo.app';
export const COMMUNITY_GROUP_URL = import.meta.env.VITE_COMMUNITY_GROUP_URL || 'https://www.facebook.com/groups/talmo.app';
