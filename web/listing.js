// The listing (TForm3): its list's lines from the panel state; the window itself is drawn from
// its table as every window is (render.js).

import { make } from './elements.js';

// Every opening refills the list, which brings it back to its first line.
export function renderListing(page, panel) {
    const openCount = panel.windows.TForm3.openCount;
    const same = page.shownListing !== null && openCount === page.shownListingOpenCount &&
        page.shownListing.length === panel.listing.length &&
        page.shownListing.every((line, i) => line === panel.listing[i]);
    if (same || page.listing === null) {
        return;
    }
    const height = `${page.listing.dataset.lineHeight}px`;
    page.listing.replaceChildren(...panel.listing.map((text) => {
        const line = make('div', '', text);
        line.setAttribute('role', 'listitem');
        line.style.height = height;
        line.style.lineHeight = height;
        return line;
    }));
    page.listing.scrollTop = 0;
    page.shownListing = panel.listing;
    page.shownListingOpenCount = openCount;
}
