// A small world for the stories: the shell's test world (runtime, process state, real preferences in a
// scratch folder) plus an art root of tiny story pictures, and hand-built scenes: a hub with the five
// bubbles, the book, the teaching overlay and the album popup; a viewer with its two views.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "game/behaviours/teach_view.h"
#include "game/stories/stories.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/temp_dir.h"

namespace stories_test {

using shell_test::ShellWorld;

// Picture i of a test story: a flat colour, 192 x 108 (the design's aspect), so tests can tell pages apart.
inline std::string PictureSvg(int shade) {
    // The rectangle fills the whole viewBox, so a page has one colour from edge to edge. Only red
    // follows shade, which has to stay within 0 to 255; shade 80 gives rgb(80,40,90).
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" height=\"108\" viewBox=\"0 0 192 108\">"
           "<rect width=\"192\" height=\"108\" fill=\"rgb(" + std::to_string(shade) + ",40,90)\"/></svg>";
}

// A test calls BootStories first, then StartHub or a scene list of its own. The Build functions
// are static because they run inside scene and popup callbacks, where they reach the world through
// Runtime::Current() and not through the fixture.
class StoriesWorld : public ShellWorld {
protected:
    StoriesWorld() : art_("gt-stories-art") {
        // The folder has to exist before the loop below: an ofstream creates files but no folders,
        // and would fail without a word.
        std::filesystem::create_directories(art_.path() + "/story");
        // Six pictures, p0 to p5, with reds 0, 40, 80, 120, 160 and 200. A TestStory longer than
        // six would name pictures that have no file.
        for (int i = 0; i < 6; ++i) std::ofstream(art_.path() + "/story/p" + std::to_string(i) + ".svg") << PictureSvg(40 * i);
    }

    engine::Runtime& BootStories(int w = 1080, int h = 1920) {
        engine::Runtime& r = Boot(w, h);
        // The cache belongs to the runtime, so it can be pointed at the art folder only after
        // Boot, and must be before a scene asks for a picture.
        r.Get<engine::ArtCache>().Configure({art_.path(), ""});
        return r;
    }
    std::string artRoot() const { return art_.path(); }

    // A story of n test pictures (p0 ... p<n-1>).
    static game::StoryRef TestStory(const std::string& name, int n) {
        // Each call makes a new Story, so the hub's bubble i and the album's entry i hold separate
        // objects that share only their name and pictures.
        auto s = std::make_shared<game::Story>();
        s->name = name;
        s->title = name;
        // Art names are relative to the art root and leave out the .svg that the files carry.
        for (int i = 0; i < n; ++i) s->SpriteList.push_back("story/p" + std::to_string(i));
        return s;
    }

    // ---- the hub: bubbles at x = -4, -2, 0, 2, 4 (y 6), the book at (0, -6), the album popup
    static void BuildHub() {
        engine::Runtime& r = engine::Runtime::Current();
        auto& teachGo = engine::CreateCanvas(r, "TeachCanvas", 40);
        auto& teachRoot = engine::CreateUiObject(r, "Teach", &teachGo.transform);
        auto& teach = teachGo.AddComponent<game::TeachView>();
        teach.teachCanvas = teachGo.GetComponent<engine::Canvas>();
        // The animator sits on the child object, which is also what gets registered as the view;
        // the TeachView itself is on the canvas.
        teach.teachAnimator = &teachRoot.AddComponent<engine::Animator>();
        r.Get<engine::UiManager>().RegisterView(teachRoot, "General", "Teach", false);

        auto& mgr = r.CreateObject("Stories").AddComponent<game::StoryBubbleManager>();
        for (int i = 0; i < 5; ++i) {
            auto& go = r.CreateObject("StoryBubble" + std::to_string(i));
            go.transform.localPosition = {float(i) * 2 - 4, 6, 0};
            auto& p = go.AddComponent<engine::PolygonCollider2D>();
            // Corners are relative to the object. With a side of 1 and a spacing of 2 the squares
            // never touch: bubble 1 covers x -2.5 to -1.5, so a point hits one bubble at most.
            p.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
            auto& b = go.AddComponent<game::StoryBubble>();
            b.index = i;
            b.p2d = &p;
            b.Story = TestStory("Story" + std::to_string(i), 3);
            // Bubbles start inactive. The manager's list keeps a pointer to each, in index order,
            // so entry i is the bubble whose index is i.
            go.SetActive(false);
            mgr.BubbleList.push_back(&go);
        }
        auto& book = r.CreateObject("Book");
        book.transform.localPosition = {0, -6, 0};
        auto& p = book.AddComponent<engine::PolygonCollider2D>();
        p.SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        book.AddComponent<game::Book>().p2d = &p;
        // Only the builder is registered here; the album's objects come into being when it is run
        // with the popup's root. It captures nothing, so it can outlive this call.
        r.Get<engine::UiManager>().RegisterPopup("Photo album", [](engine::GameObject& root, engine::Popup&) { BuildAlbum(root); });
    }

    // The album: entries PhotoButton0..4 in a row (x 140 + 200 i, y 900), Load and back below them.
    static void BuildAlbum(engine::GameObject& root) {
        engine::Runtime& r = engine::Runtime::Current();
        auto& album = root.AddComponent<game::AlbumManager>();
        auto button = [&](const std::string& name, engine::Vec2 at) -> engine::Button& {
            auto& go = engine::CreateUiObject(r, name, &root.transform);
            auto* rect = engine::RectOf(go);
            // Both anchors sit on one point, so the button keeps its 160 x 160 size and doesn't
            // stretch with its parent.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->SetSize({160, 160});
            rect->SetAnchoredPosition(at);
            // PhotoButton.Background is looked up from this image further down, so every album
            // button needs one.
            go.AddComponent<engine::UiImage>();
            return go.AddComponent<engine::Button>();
        };
        album.Load = &button("Load", {300, 500});
        album.back = &button("back", {700, 500});
        for (int i = 0; i < 5; ++i) {
            // Steps of 200 with a width of 160 leave a gap of 40 between neighbours; the last
            // entry is at x 140 + 800 = 940.
            engine::Button& b = button("PhotoButton" + std::to_string(i), {140.f + 200.f * float(i), 900});
            auto& pic = engine::CreateUiObject(r, "Picture", &b.gameObject().transform);
            auto& picImage = pic.AddComponent<engine::UiImage>();
            // The picture lies over its button, so it must not take the pointer itself.
            picImage.raycastTarget = false;
            auto& cover = engine::CreateUiObject(r, "Cover", &b.gameObject().transform);
            auto& photo = b.gameObject().AddComponent<game::PhotoButton>();
            photo.index = i;
            photo.Button = &b;
            photo.story = TestStory("Story" + std::to_string(i), 3);
            photo.StoryiImage = &picImage;
            photo.Background = b.gameObject().GetComponent<engine::UiImage>();
            photo.HiddenItem = &cover;
            photo.sprite = engine::PlaceholderSprite();
            // Both lists grow together, so position i in either one belongs to PhotoButton i and
            // is the very image that button points to.
            album.storySptiteList.push_back(&picImage);
            album.backGoroundSoriteList.push_back(photo.Background);
        }
    }

    void StartHub() {
        // The order gives the build indices: Hub is 0, the five plain scenes are 1 to 5, and Story
        // is 6, the index used to enter the viewer.
        rt().SetSceneList({Scene("Hub", 0, [](engine::Scene&) { BuildHub(); }), Scene("One", 0), Scene("Two", 0),
                           Scene("Three", 0), Scene("Four", 0), Scene("Five", 0),
                           {"Story", nullptr, [](engine::Scene&, std::shared_ptr<void>) { BuildViewer(); }}});
        rt().StartWithScene(0);
        rt().Frame();
        // Set after the first frame, so it has the last word over whatever the hub did while
        // starting.
        game::Buliding::SetShowAddPopup(false);
    }

    // ---- the viewer: a scaled canvas with the two views and the controller
    static void BuildViewer(float needTime = 1) {
        engine::Runtime& r = engine::Runtime::Current();
        auto& canvasGo = engine::CreateCanvas(r, "StoryCanvas", 5);
        auto& mgr = canvasGo.AddComponent<game::StoryManager>();
        mgr.Scaler = canvasGo.GetComponent<engine::CanvasScaler>();
        mgr.needTime = needTime;
        // The object's name also decides which manager field receives the page. It is compared as
        // a std::string, since comparing the bare pointers would compare addresses.
        for (const char* name : {"currentView", "nextView"}) {
            auto& go = engine::CreateUiObject(r, name, &canvasGo.transform);
            go.AddComponent<engine::UiImage>();
            auto& page = go.AddComponent<game::StoryPage>();
            (std::string(name) == "currentView" ? mgr.currentView : mgr.nextView) = &page;
        }
    }

    engine::GameObject* Find(const std::string& name) { return rt().Find(name); }
    // Null when the active scene has no StoryCanvas, as after the return to the hub, so check it
    // before use where the scene may have changed.
    game::StoryManager* Viewer() {
        engine::GameObject* go = Find("StoryCanvas");
        return go ? go->GetComponent<game::StoryManager>() : nullptr;
    }
    int ActiveScene() { return rt().activeScene().buildIndex(); }
    // Pass the log's line count from before the action as since, so that older warnings don't
    // count. The level must be exactly Warning, and part may stand anywhere in the line.
    bool Warned(const std::string& part, size_t since = 0) {
        for (auto& l : engine::Log::Lines(since))
            if (l.level == engine::LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    gt_test::TempDir art_;
};

}  // namespace stories_test
