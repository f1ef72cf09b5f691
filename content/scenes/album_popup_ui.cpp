/*
 * Builds the photo album popup in code and registers the builder with the current runtime's
 * UiManager. The builder attaches an AlbumManager to the popup's root, then makes one card per
 * story slot and wires each card's widgets into a PhotoButton. The manager receives the same
 * pictures and card backgrounds in two parallel lists, so slot order is shared between the lists
 * and the buttons' indexes.
 */
#include "content/scenes/album_popup_ui.h"

#include <string>

#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/ui/ui.h"
#include "game/stories/stories.h"

namespace content {

namespace {

using engine::Vec2;

// Sets the number of positions, cards and album/pic_N pictures together; raising it needs a new
// position and a new picture.
constexpr int kEntries = 5;
// Two columns of cards, the fifth centred below; canvas units from the panel's centre.
constexpr Vec2 kEntryAt[kEntries] = {{-215, 440}, {215, 440}, {-215, 40}, {215, 40}, {0, -360}};

void BuildAlbum(engine::GameObject& root, engine::Popup& popup) {
    // The manager first: the entries ask for it as they start.
    auto& album = root.AddComponent<game::AlbumManager>();
    engine::GameObject& panel = shell::PopupPanel(root, game::Book::kAlbumPopup, {940, 1560});
    const game::StoryCatalog& catalog = game::StoriesState::S().Catalog();
    album.nullSptite = ui::Art("album/pic_empty");
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "PhotoButton" + std::to_string(i);
        engine::Button& card = ui::Button(panel.transform, name, "album/entry_frame", {{0.5f, 0.5f}, kEntryAt[i], {}});
        engine::Transform& t = card.gameObject().transform;
        engine::UiImage& picture = ui::Image(t, "Picture", "album/pic_empty", {{0.5f, 1}, {0, -24}, {360, 270}});
        // The picture, title and cover all ignore pointer hits, so a tap anywhere on the card
        // reaches its button.
        picture.raycastTarget = false;
        // A slot without a story in the catalog still gets its card, with an empty title and an
        // empty story reference.
        game::StoryRef story = catalog.At(i);
        ui::Text(t, "Title", story ? story->title : "", {{0.5f, 0}, {0, 20}, {380, 60}}, 34, ui::colors::kInk)
            .raycastTarget = false;
        engine::UiImage& cover = ui::Image(t, "Cover", "album/cover", {{0.5f, 0.5f}, {0, 0}, {392, 352}});  // title too
        cover.raycastTarget = false;

        auto& photo = card.gameObject().AddComponent<game::PhotoButton>();
        photo.index = i;
        photo.sprite = ui::Art("album/pic_" + std::to_string(i));
        photo.Button = &card;
        photo.story = story;
        photo.StoryiImage = &picture;
        photo.Background = card.gameObject().GetComponent<engine::UiImage>();
        photo.HiddenItem = &cover.gameObject();
        // Pushed once per pass, so element i of both lists belongs to the PhotoButton whose index
        // is i.
        album.storySptiteList.push_back(&picture);
        album.backGoroundSoriteList.push_back(photo.Background);
    }
    album.Load = &ui::Button(panel.transform, "Load", "common/text_button", {{0.5f, 0}, {-200, 60}, {}}, "Read", 46,
                             ui::colors::kInk);
    album.back = &ui::Button(panel.transform, "back", "common/text_button", {{0.5f, 0}, {200, 60}, {}}, "Back", 46,
                             ui::colors::kInk);
    shell::AddCloseButton(panel, popup);
}

}  // namespace

void RegisterAlbumPopup() {
    engine::Runtime::Current().Get<engine::UiManager>().RegisterPopup(game::Book::kAlbumPopup, BuildAlbum);
}

}  // namespace content
