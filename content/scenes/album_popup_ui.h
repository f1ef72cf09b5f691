// The hub's popup "Photo album": a panel with one entry per story (PhotoButton0 ... PhotoButton4: a card
// with the story's picture and title, under a locked cover until the story was read), the buttons `Load`
// (read the chosen story again) and `back`, and the close button every popup has. AlbumManager runs it.
// Its art is content/art/album/ (prepared with the hub).
#pragma once

namespace content {

// Registers the popup in the scene being built (the hub).
void RegisterAlbumPopup();

}  // namespace content
