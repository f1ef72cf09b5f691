// The engine's components as a description names them. Most settings are already inspectable fields of
// the component (set through its field table); what is a plain member, a sprite by art name, a range or
// an enum by name is listed here as an extra field with a getter (for the dump) and a setter.
#include <cmath>

#include "engine/paint/paint.h"
#include "engine/physics/physics.h"
#include "engine/render/art.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scenefile/scene_file.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

using Extra = ComponentType::Extra;

template <class C, class V>
Extra Plain(const char* name, V C::*member) {
    return {name, [member](const Component& c) { return fields_detail::ToJson(static_cast<const C&>(c).*member); },
            [member](Component& c, const Json& j, SceneBuild&) {
                return fields_detail::FromJson(j, static_cast<C&>(c).*member);
            }};
}

template <class C>
Extra RangeField(const char* name, Range C::*member) {
    return {name,
            [member](const Component& c) {
                const Range& r = static_cast<const C&>(c).*member;
                return Json::array({r.min, r.max});
            },
            [member](Component& c, const Json& j, SceneBuild&) -> std::string {
                Vec2 v;
                if (j.is_number()) v = {j.get<float>(), j.get<float>()};
                else if (auto err = fields_detail::FromJson(j, v); !err.empty()) return "expects [min, max]";
                static_cast<C&>(c).*member = {v.x, v.y};
                return "";
            }};
}

std::string SpriteName(const SpriteRef& s) { return s ? s->name : std::string(); }

SpriteRef ArtSprite(Runtime& rt, const Json& j, std::string& err) {
    if (!j.is_string()) {
        err = "expects an art name \"folder/name\"";
        return nullptr;
    }
    return rt.Get<ArtCache>().Sprite(j.get<std::string>());
}

template <class C>
Extra SpriteField(const char* name, SpriteRef C::*member) {
    return {name, [member](const Component& c) { return Json(SpriteName(static_cast<const C&>(c).*member)); },
            [member](Component& c, const Json& j, SceneBuild& b) {
                std::string err;
                SpriteRef s = ArtSprite(b.runtime(), j, err);
                if (err.empty()) static_cast<C&>(c).*member = std::move(s);
                return err;
            }};
}

std::vector<Vec2> EllipsePoints(float rx, float ry, Vec2 centre, int n) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) * 2.f * mathf::kPi / float(n);
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return pts;
}

}  // namespace

void RegisterEngineTypes(ComponentFactory& f) {
    f.Register<SpriteRenderer>("SpriteRenderer").extra = {SpriteField("sprite", &SpriteRenderer::sprite)};

    ComponentType& ps = f.Register<ParticleSystem>("ParticleSystem");
    ps.extra = {
        SpriteField("sprite", &ParticleSystem::sprite),
        Plain("playOnAwake", &ParticleSystem::playOnAwake),
        Plain("maxParticles", &ParticleSystem::maxParticles),
        RangeField("startLifetime", &ParticleSystem::startLifetime),
        RangeField("startSpeed", &ParticleSystem::startSpeed),
        RangeField("startSize", &ParticleSystem::startSize),
        RangeField("startRotation", &ParticleSystem::startRotation),
        RangeField("angularVelocity", &ParticleSystem::angularVelocity),
        Plain("startColor", &ParticleSystem::startColor),
        Plain("endColor", &ParticleSystem::endColor),
        Plain("endSizeScale", &ParticleSystem::endSizeScale),
        Plain("gravity", &ParticleSystem::gravity),
        Plain("direction", &ParticleSystem::direction),
        Plain("spread", &ParticleSystem::spread),
        Plain("shapeRadius", &ParticleSystem::shapeRadius),
        {"simulationSpace",
         [](const Component& c) {
             return Json(static_cast<const ParticleSystem&>(c).simulationSpace == SimulationSpace::World ? "World" : "Local");
         },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             if (j == "World") static_cast<ParticleSystem&>(c).simulationSpace = SimulationSpace::World;
             else if (j == "Local") static_cast<ParticleSystem&>(c).simulationSpace = SimulationSpace::Local;
             else return "expects \"World\" or \"Local\"";
             return "";
         }},
    };

    // Brush radii are written for the 1920-pixel-high design and kept at their world size on any screen.
    f.Register<ScratchLayer>("ScratchLayer").extra = {
        {"brushRadius",
         [](const Component& c) {
             const auto& s = static_cast<const ScratchLayer&>(c);
             const float k = float(s.runtime().screen.height) / 1920.f;
             return Json(k > 0 ? s.brushRadius / k : s.brushRadius);
         },
         [](Component& c, const Json& j, SceneBuild& b) -> std::string {
             if (!j.is_number()) return "expects a number";
             static_cast<ScratchLayer&>(c).brushRadius = j.get<float>() * b.designToScreen();
             return "";
         }},
        {"mode",
         [](const Component& c) {
             return Json(static_cast<const ScratchLayer&>(c).mode() == ScratchMode::Erase ? "Erase" : "Restore");
         },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             if (j == "Erase") static_cast<ScratchLayer&>(c).SetMode(ScratchMode::Erase);
             else if (j == "Restore") static_cast<ScratchLayer&>(c).SetMode(ScratchMode::Restore);
             else return "expects \"Erase\" or \"Restore\"";
             return "";
         }},
        // How the cover starts: "shown" (as drawn, progress 0) or "filled" (wholly erased, progress 1),
        // for a layer whose step brushes it back on.
        {"cover",
         [](const Component& c) {
             return Json(static_cast<const ScratchLayer&>(c).progress() >= 1.f ? "filled" : "shown");
         },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             if (j == "filled") static_cast<ScratchLayer&>(c).Fill();
             else if (j == "shown") static_cast<ScratchLayer&>(c).Clear();
             else return "expects \"shown\" or \"filled\"";
             return "";
         }},
    };

    // Paint surfaces take their picture from the object's art; the controller is the scene's brush. A
    // surface's canvas "size" [w, h] in pixels: one as wide as it is tall in the world keeps its brush round;
    // the canvas is made again at the new size.
    f.Register<PaintSurface>("PaintSurface").extra = {
        {"size",
         [](const Component& c) {
             const auto& s = static_cast<const PaintSurface&>(c);
             return Json::array({s.width, s.height});
         },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
                 return "expects [width, height] in pixels";
             auto& s = static_cast<PaintSurface&>(c);
             s.width = j[0].get<int>();
             s.height = j[1].get<int>();
             s.Initialise();
             return "";
         }},
    };
    f.Register<PaintController>("PaintController").extra = {Plain("hardness", &PaintController::hardness)};

    f.Register<BoxCollider2D>("BoxCollider2D");
    f.Register<CircleCollider2D>("CircleCollider2D");
    // A polygon is given by its points (local), by "ellipse": [rx, ry] (16 points around the object), or
    // by "outline": {"layout": L, "points": [[x, y], ...]} in a layout's pixels, traced from the art.
    f.Register<PolygonCollider2D>("PolygonCollider2D").extra = {
        {"points", [](const Component& c) { return fields_detail::ToJson(static_cast<const PolygonCollider2D&>(c).points()); },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             std::vector<Vec2> pts;
             if (auto err = fields_detail::FromJson(j, pts); !err.empty()) return "expects [[x, y], ...]";
             static_cast<PolygonCollider2D&>(c).SetPoints(std::move(pts));
             return "";
         }},
        {"ellipse", nullptr,
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             std::vector<float> v;
             if (auto err = fields_detail::FromJson(j, v); !err.empty() || v.size() < 2) return "expects [rx, ry]";
             const Vec2 centre = v.size() >= 4 ? Vec2{v[2], v[3]} : Vec2{0, 0};
             static_cast<PolygonCollider2D&>(c).SetPoints(EllipsePoints(v[0], v[1], centre, 16));
             return "";
         }},
        {"outline", nullptr,
         [](Component& c, const Json& j, SceneBuild& b) -> std::string {
             if (!j.is_object() || !j.contains("points") || !j["points"].is_array()) return "expects {\"layout\": L, \"points\": [...]}";
             const Vec3 self = c.transform().position();
             std::vector<Vec2> pts;
             Json q = j;  // the layout expression of one point: the outline's keys but its points
             q.erase("points");
             for (const Json& p : j["points"]) {
                 q["point"] = p;
                 Vec3 w;
                 if (!b.ResolvePoint(q, "", w)) return "a point of the outline does not resolve";
                 pts.push_back({w.x - self.x, w.y - self.y});
             }
             static_cast<PolygonCollider2D&>(c).SetPoints(std::move(pts));
             return "";
         }},
    };
    f.Register<Rigidbody2D>("Rigidbody2D").extra = {
        {"bodyType",
         [](const Component& c) {
             static const char* kTypes[] = {"Dynamic", "Kinematic", "Static"};
             return Json(kTypes[int(static_cast<const Rigidbody2D&>(c).bodyType)]);
         },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             auto& rb = static_cast<Rigidbody2D&>(c);
             if (j == "Dynamic") rb.bodyType = RigidbodyType2D::Dynamic;
             else if (j == "Kinematic") rb.bodyType = RigidbodyType2D::Kinematic;
             else if (j == "Static") rb.bodyType = RigidbodyType2D::Static;
             else return "expects \"Dynamic\", \"Kinematic\" or \"Static\"";
             return "";
         }},
    };

    // UI: an Image whose object's rect gives no size takes its art's size (the builder sees to that).
    f.Register<UiImage>("Image").extra = {
        {"sprite", [](const Component& c) { return Json(SpriteName(static_cast<const UiImage&>(c).sprite)); },
         [](Component& c, const Json& j, SceneBuild& b) {
             std::string err;
             SpriteRef s = ArtSprite(b.runtime(), j, err);
             if (!err.empty()) return err;
             static_cast<UiImage&>(c).sprite = std::move(s);
             return std::string();
         }},
        {"type",
         [](const Component& c) { return Json(static_cast<const UiImage&>(c).type == ImageType::Sliced ? "Sliced" : "Simple"); },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             if (j == "Sliced") static_cast<UiImage&>(c).type = ImageType::Sliced;
             else if (j == "Simple") static_cast<UiImage&>(c).type = ImageType::Simple;
             else return "expects \"Simple\" or \"Sliced\"";
             return "";
         }},
        // A nine-slice border [left, bottom, right, top] in the art's own pixels (at 100 per unit): the
        // sprite's pixels follow the screen's density, so the border is scaled to them (give the sprite first).
        {"border",
         [](const Component& c) {
             const auto& img = static_cast<const UiImage&>(c);
             const float k = img.sprite ? img.sprite->pixelsPerUnit / 100.f : 1.f;
             return Json::array({img.border.left / k, img.border.bottom / k, img.border.right / k, img.border.top / k});
         },
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             std::vector<float> v;
             if (!fields_detail::FromJson(j, v).empty() || v.size() != 4) return "expects [left, bottom, right, top]";
             auto& img = static_cast<UiImage&>(c);
             const float k = img.sprite ? img.sprite->pixelsPerUnit / 100.f : 1.f;
             img.border = {v[0] * k, v[1] * k, v[2] * k, v[3] * k};
             return "";
         }},
        {"nativeSize", nullptr,
         [](Component& c, const Json& j, SceneBuild&) -> std::string {
             if (!j.is_boolean()) return "expects a bool";
             if (j.get<bool>()) static_cast<UiImage&>(c).SetNativeSize();
             return "";
         }},
    };
    f.Register<UiText>("Text").extra = {Plain("wrap", &UiText::wrap), Plain("bold", &UiText::bold)};
    f.Register<Button>("Button");
    // A "canvas" object already carries its Canvas: naming it in "components" sets its fields
    // (renderMode 1 draws it in the camera's world, on sortingLayer).
    f.Register<Canvas>("Canvas");
    // Its scaler likewise (screenMatchMode 1, "expand", scales a camera's canvas as the camera fits the screen).
    f.Register<CanvasScaler>("CanvasScaler");
    // The list's content is one of its own children, written after it: bound once every object exists.
    f.Register<ScrollList>("ScrollList").extra = {
        {"content",
         [](const Component& c) {
             const RectTransform* r = static_cast<const ScrollList&>(c).content.get();
             return r ? Json(r->gameObject().name) : Json(nullptr);
         },
         [](Component& c, const Json& j, SceneBuild& b) -> std::string {
             if (j.is_null()) return "";
             if (!j.is_string()) return "expects the content's object name";
             Ref<ScrollList> list(&static_cast<ScrollList&>(c));
             const std::string name = j.get<std::string>(), owner = c.gameObject().name;
             b.AfterObjects([list, name, owner, &b] {
                 GameObject* g = b.Find(name);
                 RectTransform* r = g ? RectOf(*g) : nullptr;
                 if (!r) b.Warn("object \"" + owner + "\": ScrollList.content: no UI object named \"" + name + "\"");
                 else if (list) list->content = r;
             });
             return "";
         }},
    };
    // The bar's fill is one of its own children, written after it: bound once every object exists.
    f.Register<ProgressBar>("ProgressBar").extra = {
        {"fillRect", nullptr,
         [](Component& c, const Json& j, SceneBuild& b) -> std::string {
             if (j.is_null()) return "";
             if (!j.is_string()) return "expects the fill's object name";
             Ref<ProgressBar> bar(&static_cast<ProgressBar&>(c));
             const std::string name = j.get<std::string>(), owner = c.gameObject().name;
             b.AfterObjects([bar, name, owner, &b] {
                 GameObject* g = b.Find(name);
                 RectTransform* r = g ? RectOf(*g) : nullptr;
                 if (!r) b.Warn("object \"" + owner + "\": ProgressBar.fillRect: no UI object named \"" + name + "\"");
                 else if (bar) bar->fillRect = r;
             });
             return "";
         }},
    };
}

}  // namespace engine
