# Build settings: identity and host names that the program carries as constants.
set(TALMO_PRODUCT_NAME "Talmo" CACHE STRING "Product name")
set(TALMO_APP_IDENTIFIER "app.talmo.desktop" CACHE STRING "Reverse-domain application identifier")
set(TALMO_DESCRIPTION "Desktop pet + SRS vocabulary learning app" CACHE STRING "Package description")
set(TALMO_MEDIA_ORIGIN "" CACHE STRING "https origin of the public media store (empty: none)")
set(TALMO_ANALYTICS_ORIGINS "https://us.i.posthog.com https://us-assets.i.posthog.com https://eu.i.posthog.com https://eu-assets.i.posthog.com"
    CACHE STRING "https origins of the analytics service, separated by blanks")
set(TALMO_IPC_ORIGIN "http://ipc.localhost" CACHE STRING "Origin of the command bridge")
set(TALMO_ASSET_ORIGIN "https://asset.localhost" CACHE STRING "https form of the asset protocol's origin")
set(TALMO_API_BASE_URL "https://api.talmo.app" CACHE STRING "https base address of the account web service")
set(TALMO_GOOGLE_AUTH_URL "https://accounts.google.com/o/oauth2/v2/auth" CACHE STRING "Google's OAuth 2.0 authorization endpoint")
set(TALMO_SHARE_SITE_URL "https://talmo.app" CACHE STRING "https address of the web site that serves share pages, no trailing slash")
set(TALMO_GOOGLE_CLIENT_ID "" CACHE STRING "OAuth client identifier registered with Google")
