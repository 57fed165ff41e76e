// Installs the service worker (sw.js) once the page has loaded, so that its copying of the site
// does not compete with the first drawing of the windows.
if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch(() => {
            // Without it the page still works while online.
        });
    });
}
