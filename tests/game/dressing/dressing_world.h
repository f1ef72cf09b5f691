// The dressing tests' world: the shared game world (tests/support/game_world.h: a scratch data root with a
// real preferences store, a runtime with the game's process state) with the sound recipes, and four small
// scenes built by index the way the game numbers them:
// 0 an empty hub, 1 a manicure table (a Hand with three nail groups and nail buttons), 2 another level,
// 3 a boutique (the girl with her seven holders and a body collider, a scrolling wardrobe list of clothes
// buttons with templates, delete buttons, a top bar "+" and the popup "Cost" registered in each of 1..3).
// Restart() ends the runtime as an app kill would and starts a new one over the same store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/storage/storage.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/dressing/dressing.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"
#include "tests/support/game_world.h"

namespace dresstest {

using game::Part;

// Items the boutique's holders carry, per slot.
struct SlotItems {
    Part part;
    std::vector<std::string> items;
};
// The list is built on the first call and shared afterwards, so references to it stay valid. The
// suit slot has no initial item. One suit's name mixes quotes, a backslash, an accented letter and
// an emoji, so a test that wears it carries all of these through the name lookups.
inline const std::vector<SlotItems>& BoutiqueItems() {
    static const std::vector<SlotItems> k = {
        {Part::头发, {"初始头发", "Hair Bob"}},
        {Part::上衣, {"初始上衣", "tee"}},
        {Part::下装, {"初始下装", "skirt"}},
        {Part::鞋, {"初始鞋子", "boots"}},
        {Part::套装, {"dress", "Say \"hi\" \\ café 裙 😀"}},
        {Part::项链, {"初始项链", "pearls"}},
        {Part::手链, {"初始手链", "bangle"}},
    };
    return k;
}

// The wardrobe buttons of the boutique: item, slot, price, by video.
struct Offer {
    std::string item;
    Part part;
    int32_t cost;
    bool video;
};
// Each item name must also appear under the same slot in BoutiqueItems(), because the button, its
// template and the girl's own item are matched by name. The position in this list is the row in
// the wardrobe: "tee" is row 1 and "pearls" row 7. "dress" costs 0 but is not free, since its
// video flag is set.
inline const std::vector<Offer>& BoutiqueOffers() {
    static const std::vector<Offer> k = {
        {"初始上衣", Part::上衣, 0, false}, {"tee", Part::上衣, 100, false},
        {"skirt", Part::下装, 30, false},   {"Hair Bob", Part::头发, 60, false},
        {"dress", Part::套装, 0, true},     {"Say \"hi\" \\ café 裙 😀", Part::套装, 100, false},
        {"boots", Part::鞋, 50, false},     {"pearls", Part::项链, 40, false},
    };
    return k;
}

// The constructor and Restart() both go through Start(), which boots a runtime, gives it the scene
// builders and opens one scene. The builders leave pointers to the main components in the public
// fields. The input methods pass straight to the shared world, while the query methods look
// objects up by name at each call and so follow scene changes.
class DressWorld {
public:
    static constexpr float kRowHeight = 200;  // wardrobe rows, canvas units

    DressWorld() {
        engine::Log::SetEcho(false);
        Start(3);
    }

    // An app kill and a new start over the same store, in scene `first`.
    void Restart(int first = 3) { Start(first); }
    // Two frames run after the load, so callers meet a scene whose components have already been
    // stepped.
    void Load(int index) {
        rt_->LoadScene(index);
        Frames(2);
    }

    // Restart() replaces the runtime, so a reference taken from here must be fetched again after
    // it.
    engine::Runtime& rt() { return *rt_; }
    game::GameData& record() { return world_.record(); }
    // This is the raw text in the preferences, or "" when nothing is stored there. record() is the
    // state in memory, so comparing the two shows whether a change was saved.
    std::string Stored() { return world_.prefs().GetString("data", ""); }

    void Frames(int n) { world_.Frames(n); }
    void Run(float seconds) { world_.Run(seconds); }
    void Press(engine::Vec2 p) { world_.Press(p); }
    void MoveTo(engine::Vec2 p) { world_.MoveTo(p); }
    void Release(engine::Vec2 p) { world_.Release(p); }
    void Tap(engine::Vec2 p) { world_.Tap(p); }
    void TapObject(const std::string& name) { Tap(ScreenOf(name)); }

    // The name must exist in the current scene. Ask Exists() about an object that may be missing.
    engine::GameObject& Obj(const std::string& name) {
        engine::GameObject* o = rt_->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool Exists(const std::string& name) { return rt_->Find(name) != nullptr; }
    // The search starts at the holder because a wardrobe button, its template and the worn item
    // share one name, and a search of the whole scene could return the wrong one. A missing holder
    // or item counts as not shown, and so does an item that is on under a parent that is off.
    bool Shown(const std::string& holderName, const std::string& item) {
        engine::GameObject* h = rt_->Find(holderName);
        engine::GameObject* it = h ? game::OutfitItem(h, item) : nullptr;
        return it && it->activeInHierarchy();
    }
    // An object with a rect gives the centre of that rect on the screen: x = 100 with width 50
    // gives 125. An object without one is projected from its world position through the main
    // camera, so that branch needs a scene with a camera.
    engine::Vec2 ScreenOf(const std::string& name) {
        engine::GameObject& o = Obj(name);
        if (auto* r = engine::RectOf(o)) {
            const engine::Rect s = r->ScreenRect();
            return {s.x + s.w / 2, s.y + s.h / 2};
        }
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(o.transform.position());
        return {s.x, s.y};
    }
    engine::Vec2 GirlScreen() { return ScreenOf("girl"); }
    // The whole list of played sounds is searched, not just the latest frame. To check that one
    // action made a sound, compare CountPlayed() before and after it.
    bool Played(const std::string& name) const {
        for (const auto& p : rt_->Get<engine::Audio>().played())
            if (p.name == name) return true;
        return false;
    }
    int CountPlayed(const std::string& name) const {
        int n = 0;
        for (const auto& p : rt_->Get<engine::Audio>().played())
            if (p.name == name) ++n;
        return n;
    }
    // The text may stand anywhere within a log line.
    bool Logged(const std::string& text) const {
        for (const auto& l : engine::Log::Lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> OpenPopups() { return rt_->Get<engine::UiManager>().OpenPopupNames(); }
    // The result is null when no popup is visible and also when the visible one has no CostPopup,
    // so a test can use it to ask whether the purchase question is open.
    game::CostPopup* Cost() {
        engine::Popup* p = rt_->Get<engine::UiManager>().visiblePopup();
        return p ? p->gameObject().GetComponentInChildren<game::CostPopup>(true) : nullptr;
    }

    // The scene builders fill these pointers: BuildManicure() sets hand, BuildBoutique() the other
    // three. Neither Load() nor Restart() clears them, so use each one only while the scene that
    // set it is loaded, and read it again after a reload.
    game::Player* player = nullptr;
    game::Hand* hand = nullptr;
    engine::ScrollList* list = nullptr;
    game::TeachView* teach = nullptr;

private:
    void Start(int first) {
        gt_test::GameWorld::Boot boot;
        boot.haptics = false;
        // The sound recipes are set inside the boot's configure hook, so every runtime started
        // here gets them, including those from Restart(). The path starts from the source
        // directory and does not depend on where the test is run.
        boot.configure = [](engine::Runtime& rt) {
            engine::AudioConfig ac;
            ac.recipesDir = std::string(GT_SOURCE_DIR) + "/content/sounds";
            rt.Get<engine::Audio>().Configure(std::move(ac));
        };
        rt_ = &world_.Start(boot);
        // The position in this list is the scene index that Load() and Restart() take. The
        // builders capture this, so the DressWorld must stay at its address while its runtime
        // lives.
        rt_->SetSceneList({{"Main", nullptr, [](engine::Scene&, std::shared_ptr<void>) { Camera(); }},
                           {"Manicure", nullptr, [this](engine::Scene&, std::shared_ptr<void>) { BuildManicure(); }},
                           {"Bath", nullptr, [this](engine::Scene&, std::shared_ptr<void>) { BuildOther(); }},
                           {"Dressing", nullptr, [this](engine::Scene&, std::shared_ptr<void>) { BuildBoutique(); }}});
        // rt_ is already assigned here, which the builders need because they reach the runtime
        // through R().
        rt_->StartWithScene(first);
        Frames(2);
    }

    // Within this class the plain name Camera means this function, so the component has to be
    // written engine::Camera.
    static void Camera() {
        engine::GameObject& cam = engine::Runtime::Current().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        // The orthographic size is half the visible height, so the view covers 19.2 world units
        // from top to bottom.
        cam.AddComponent<engine::Camera>().orthographicSize = 9.6f;
    }

    engine::Runtime& R() { return *rt_; }

    // The top bar's "+" and the popup "Cost" with its behaviour, as every wardrobe scene has them.
    void BuildShared() {
        engine::GameObject& bar = engine::CreateCanvas(R(), "TopBar", 10);
        engine::GameObject& add = engine::CreateUiObject(R(), "addDiamond", &bar.transform);
        add.AddComponent<engine::UiImage>();
        add.AddComponent<engine::Button>();
        engine::RectOf(add)->SetAnchoredPosition({400, 880});
        // This callback builds the popup's content when the manager runs it. It captures nothing
        // and takes the runtime from Current(), so it does not depend on this object.
        R().Get<engine::UiManager>().RegisterPopup("Cost", [](engine::GameObject& root, engine::Popup&) {
            engine::Runtime& rt = engine::Runtime::Current();
            engine::RectOf(root)->Stretch();
            auto& cp = root.AddComponent<game::CostPopup>();
            engine::GameObject& img = engine::CreateUiObject(rt, "PopupImage", &root.transform);
            cp.PopupImage = &img.AddComponent<engine::UiImage>();
            engine::GameObject& txt = engine::CreateUiObject(rt, "PopupText", &root.transform);
            cp.PopupText = &txt.AddComponent<engine::UiText>();
            for (const char* name : {"BuyButton", "CancelButton"}) {
                engine::GameObject& b = engine::CreateUiObject(rt, name, &root.transform);
                b.AddComponent<engine::UiImage>();
                engine::RectOf(b)->sizeDelta = {300, 150};
                // The buttons are 300 wide with centres at 200 and -200, so they cover 50 to 350
                // and -350 to -50, and a tap on one cannot land on the other. The name is compared
                // as a std::string because == on two const char pointers would compare addresses.
                engine::RectOf(b)->SetAnchoredPosition({std::string(name) == "BuyButton" ? 200.f : -200.f, -300});
                (std::string(name) == "BuyButton" ? cp.BuyButton : cp.CancelButton) = &b.AddComponent<engine::Button>();
            }
        });
    }

    // This level has neither a player nor a hand, just the camera and the shared bar and popup.
    void BuildOther() {
        Camera();
        BuildShared();
    }

    // A button in a list row with its price text (child 0), its lock badge (child 1) and a hint.
    template <class B>
    B& RowButton(engine::Transform& content, const std::string& name, int row, const Offer& o) {
        // B can be any button type with the fields moneyCount, cost, isRV and hint, which here
        // means ClothesButton and NailButton. The caller still has to set the object that the
        // button hands out, as that field differs between the two.
        engine::GameObject& go = engine::CreateUiObject(R(), name, &content);
        auto* rect = engine::RectOf(go);
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->sizeDelta = {260, 180};
        // Rows are measured down from the top edge of the content: row 0 is centred at -100, row 3
        // at -700. A button is 180 high in a row of 200, which leaves a gap of 20. The list shows
        // 1200 units, so rows 0 to 5 fit and row 6, at -1300, has to be scrolled into view before
        // it can be tapped.
        rect->SetAnchoredPosition({0, -100.f - kRowHeight * float(row)});
        go.AddComponent<engine::UiImage>();
        go.AddComponent<engine::Button>();
        // The price must be created before the badge, since the order of creation decides which is
        // child 0 and which child 1.
        engine::GameObject& price = engine::CreateUiObject(R(), "price", &go.transform);
        engine::GameObject& badge = engine::CreateUiObject(R(), "badge", &go.transform);
        // The badge lies over the button and must not catch the taps meant for it.
        badge.AddComponent<engine::UiImage>().raycastTarget = false;
        engine::GameObject& hintGo = engine::CreateUiObject(R(), "hint", &go.transform);
        hintGo.SetActive(false);
        // The behaviour is added last, when the image, the button and all three children are in
        // place.
        auto& b = go.AddComponent<B>();
        b.moneyCount = &price.AddComponent<engine::UiText>();
        b.cost = o.cost;
        b.isRV = o.video;
        b.hint = &hintGo;
        return b;
    }

    engine::GameObject& Template(engine::Transform& parent, const Offer& o) {
        engine::GameObject& t = R().CreateObject(o.item, &parent);
        t.AddComponent<engine::SpriteRenderer>().sortingOrder = 3;
        // An item with "Hair" in its name gets two more sprites, at orders 30 and 5, so that a
        // copy has parts at different depths. Among the offers this applies to "Hair Bob"; the
        // others have one sprite at order 3.
        if (o.item.find("Hair") != std::string::npos) {
            engine::GameObject& front = R().CreateObject("front", &t.transform);
            front.AddComponent<engine::SpriteRenderer>().sortingOrder = 30;
            engine::GameObject& back = R().CreateObject("back", &t.transform);
            back.AddComponent<engine::SpriteRenderer>().sortingOrder = 5;
        }
        t.AddComponent<game::DraggedObject>().part = o.part;
        return t;
    }

    engine::ScrollList& List(engine::GameObject& canvas, float x) {
        engine::GameObject& listGo = engine::CreateUiObject(R(), "Rect", &canvas.transform);
        engine::RectOf(listGo)->sizeDelta = {300, 1200};
        engine::RectOf(listGo)->SetAnchoredPosition({x, 0});
        listGo.AddComponent<engine::UiImage>();
        auto& l = listGo.AddComponent<engine::ScrollList>();
        // Without inertia the list stops where the drag ends, so the row positions after a scroll
        // can be predicted.
        l.inertia = false;
        return l;
    }

    engine::GameObject& Content(engine::ScrollList& l, const std::string& name) {
        engine::GameObject& c = engine::CreateUiObject(R(), name, &l.transform());
        auto* r = engine::RectOf(c);
        // The content is tied to the list's top edge and stretched across its width, so a
        // sizeDelta of 0 in x means exactly as wide as the list. Its height of 3000 against the
        // visible 1200 leaves 1800 units to scroll.
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1};
        r->sizeDelta = {0, 3000};
        r->SetAnchoredPosition({0, 0});
        return c;
    }

    void BuildBoutique() {
        Camera();
        BuildShared();
        // The girl: a body collider and the seven holders, every item off until the record names it.
        engine::GameObject& girl = R().CreateObject("girl");
        girl.transform.localPosition = {-2, 0, 0};
        player = &girl.AddComponent<game::Player>();
        engine::GameObject& body = R().CreateObject("body", &girl.transform);
        // The collider covers x from -3.5 to -0.5 and y from -5 to 5 in the world. GirlScreen()
        // points at its centre, so a release there lands on the girl.
        body.AddComponent<engine::BoxCollider2D>().size = {3, 10};
        for (const SlotItems& s : BoutiqueItems()) {
            const std::string holderName = std::string(game::PartName(s.part)) + "Transform";
            engine::GameObject& holder = R().CreateObject(holderName, &girl.transform);
            for (const std::string& item : s.items) R().CreateObject(item, &holder.transform).SetActive(false);
        }
        // The fields are found by the names built just above, so PartName() has to return exactly
        // the characters written here, and the holders must exist before these lines.
        player->头发Transform = R().Find("头发Transform");
        player->上衣Transform = R().Find("上衣Transform");
        player->下装Transform = R().Find("下装Transform");
        player->鞋Transform = R().Find("鞋Transform");
        player->套装Transform = R().Find("套装Transform");
        player->项链Transform = R().Find("项链Transform");
        player->手链Transform = R().Find("手链Transform");

        engine::GameObject& templates = R().CreateObject("Templates");
        templates.SetActive(false);  // wardrobe templates never run: only their copies do

        engine::GameObject& canvas = engine::CreateCanvas(R(), "WardrobeCanvas", 5);
        list = &List(canvas, 350);
        engine::GameObject& all = Content(*list, "all");
        engine::GameObject& other = Content(*list, "other");
        // The second category is empty and starts off. The list scrolls "all" until a category
        // button points it at another target.
        other.SetActive(false);
        list->content = engine::RectOf(all);
        int row = 0;
        for (const Offer& o : BoutiqueOffers()) {
            // The button takes the item's own name, so TapObject("tee") presses the tee's row.
            auto& b = RowButton<game::ClothesButton>(all.transform, o.item, row++, o);
            b.ClothesObject = &Template(templates.transform, o);
        }
        for (Part p : {Part::头发, Part::上衣, Part::下装, Part::套装}) {
            engine::GameObject& d = engine::CreateUiObject(R(), std::string("DeleteButton") + game::PartName(p), &canvas.transform);
            d.AddComponent<engine::UiImage>();
            d.AddComponent<engine::Button>();
            // The part's enum value sets the height, 150 units apart: value 0 sits at 600 and
            // value 2 at 300. Changing the order of the enum moves the buttons, so tests should
            // find them by name.
            engine::RectOf(d)->SetAnchoredPosition({-450, 600 - 150.f * float(int(p))});
            d.AddComponent<game::DeleteButton>().part = p;
        }
        for (auto [name, target] : {std::pair{"catAll", &all}, std::pair{"catOther", &other}}) {
            engine::GameObject& c = engine::CreateUiObject(R(), name, &canvas.transform);
            c.AddComponent<engine::UiImage>();
            c.AddComponent<engine::Button>();
            // At y = 750 the category buttons lie above the list, whose top edge is at 600.
            engine::RectOf(c)->SetAnchoredPosition({std::string(name) == "catAll" ? 200.f : 450.f, 750});
            auto& cb = c.AddComponent<game::CategoryButton>();
            cb.targetCategory = target;
            cb.Rect = list;
        }

        engine::GameObject& teachCanvas = engine::CreateCanvas(R(), "TeachCanvas", 40);
        auto& tv = teachCanvas.AddComponent<game::TeachView>();
        // Only the canvas is connected here; teachAnimator keeps its default value.
        tv.teachCanvas = teachCanvas.GetComponent<engine::Canvas>();
        teach = &tv;

        // What the manager shows and hides: its next and home buttons, the record view with its picture,
        // the wardrobe's canvas, the sparkle of a drop.
        engine::GameObject& ui = engine::CreateCanvas(R(), "DressingCanvas", 6);
        engine::GameObject& next = engine::CreateUiObject(R(), "nextButton", &ui.transform);
        next.AddComponent<engine::UiImage>();
        engine::RectOf(next)->SetAnchoredPosition({400, -800});
        engine::GameObject& home = engine::CreateUiObject(R(), "homeButton", &ui.transform);
        home.AddComponent<engine::UiImage>();
        engine::RectOf(home)->SetAnchoredPosition({-400, -800});
        engine::GameObject& recordView = engine::CreateUiObject(R(), "Record", &ui.transform);
        engine::GameObject& capture = engine::CreateUiObject(R(), "CaptureImage", &recordView.transform);
        // The record view starts off, and the picture inside it is hidden along with it.
        recordView.SetActive(false);

        // The manager comes last because its fields point at the player, the list, the buttons and
        // the canvas built above.
        engine::GameObject& mgrGo = R().CreateObject("DressingManager");
        auto& m = mgrGo.AddComponent<game::DressingManager>();
        m.player = player;
        m.ScrollRect = list;
        m.nextButton = &next.AddComponent<engine::Button>();
        m.homeButton = &home.AddComponent<engine::Button>();
        m.recordView = &recordView;
        m.CaptureImage = &capture.AddComponent<engine::UiImage>();
        m.wardrobe = &canvas;
        m.dropSparkle = &R().CreateObject("dropSparkle").AddComponent<engine::ParticleSystem>();
    }

    void BuildManicure() {
        Camera();
        BuildShared();
        engine::GameObject& handGo = R().CreateObject("hand");
        hand = &handGo.AddComponent<game::Hand>();
        hand->SetEnabled(false);  // the level switches it on for its design step
        for (Part p : {Part::美甲all, Part::美甲135, Part::美甲24}) {
            // These holders end in "TransForm" with a capital F, unlike the boutique's
            // "Transform", and the lookups below depend on that spelling.
            engine::GameObject& holder = R().CreateObject(std::string(game::PartName(p)) + "TransForm", &handGo.transform);
            // The part's name is added to each design, as in "stars美甲24", so the same design on
            // two nail groups still has two distinct names, and the offers below can refer to one
            // of them.
            for (const char* d : {"stars", "hearts"})
                R().CreateObject(std::string(d) + game::PartName(p), &holder.transform).SetActive(false);
        }
        hand->美甲allTransForm = R().Find("美甲allTransForm");
        hand->美甲135TransForm = R().Find("美甲135TransForm");
        hand->美甲24TransForm = R().Find("美甲24TransForm");

        engine::GameObject& templates = R().CreateObject("Templates");
        templates.SetActive(false);
        engine::GameObject& canvas = engine::CreateCanvas(R(), "NailCanvas", 5);
        // The list stays local. The public list field belongs to the boutique and is not set by
        // this scene.
        engine::ScrollList& l = List(canvas, 350);
        engine::GameObject& content = Content(l, "designs");
        l.content = engine::RectOf(content);
        // The offers cover a free design, one for 80 and one by video. The group 美甲135 has designs
        // on the hand but no button.
        const Offer offers[] = {{"stars美甲all", Part::美甲all, 0, false}, {"hearts美甲all", Part::美甲all, 80, false},
                                {"stars美甲24", Part::美甲24, 0, true}};
        int row = 0;
        for (const Offer& o : offers) {
            auto& b = RowButton<game::NailButton>(content.transform, o.item, row++, o);
            engine::GameObject& t = R().CreateObject(o.item, &templates.transform);
            t.AddComponent<game::DraggedObject>().part = o.part;
            b.NailObject = &t;
        }
        engine::GameObject& d = engine::CreateUiObject(R(), "NailDelelteButton美甲all", &canvas.transform);
        d.AddComponent<engine::UiImage>();
        d.AddComponent<engine::Button>();
        engine::RectOf(d)->SetAnchoredPosition({-450, 600});
        d.AddComponent<game::NailDelelteButton>().part = Part::美甲all;
    }

    gt_test::GameWorld world_{"gt-dress"};
    // world_ owns the runtime, and this pointer is set anew by each Start().
    engine::Runtime* rt_ = nullptr;
};

}  // namespace dresstest
