// Field<T> for the supported field types (see fields.h). Included at the end of object.h.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace fields_detail {

// Lets the converters below pick their element-by-element branch at compile time, whatever the
// vector's allocator.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json ToJson(const T& v);

// A null reference shows as JSON null, which keeps it distinct from an object with an empty name.
inline Json RefName(const GameObject* g) { return g ? Json(g->name) : Json(nullptr); }

// The branch is chosen by type at compile time, and vectors recurse per element. Types not named
// here, such as bool, numbers and strings, fall through to the JSON library's own conversion.
template <class T>
Json ToJson(const T& v) {
    if constexpr (std::is_same_v<T, Vec2>)
        return Json::array({v.x, v.y});
    else if constexpr (std::is_same_v<T, Vec3>)
        return Json::array({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<T, Color>)
        return Json::array({v.r, v.g, v.b, v.a});
    else if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_cv_t<std::remove_pointer_t<T>>;
        // A GameObject carries the name itself; other pointers are shown by the name of the object
        // they belong to.
        if constexpr (std::is_base_of_v<GameObject, P>)
            return RefName(v);
        else
            return v ? RefName(&v->gameObject()) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        // Starting from an explicit array makes an empty vector show as [] and not null.
        Json a = Json::array();
        for (const auto& e : v) a.push_back(ToJson(e));
        return a;
    } else if constexpr (std::is_enum_v<T>)
        return static_cast<int>(v);
    else
        return Json(v);
}

// "" when `j` was stored into `out`.
template <class T>
std::string FromJson(const Json& j, T& out) {
    // Bool must come before the integer branch, because is_integral_v is true for bool as well.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return "expects a bool";
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // The JSON type decides, not the value: 2 is accepted, 2.0 is refused.
        if (!j.is_number_integer()) return "expects an integer";
        if constexpr (std::is_enum_v<T>)
            out = static_cast<T>(j.get<int64_t>());
        else
            out = static_cast<T>(j.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        // Integers pass as well, so 3 can be stored in a float field.
        if (!j.is_number()) return "expects a number";
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return "expects a text";
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
        constexpr size_t n = std::is_same_v<T, Vec2> ? 2 : std::is_same_v<T, Vec3> ? 3 : 4;
        if (!j.is_array() || j.size() != n) return "expects an array of " + std::to_string(n) + " numbers";
        // Numbers are collected aside first, so a refused input such as [1, "x"] leaves the field
        // unchanged.
        float tmp[4] = {};
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return "expects numbers";
            tmp[i] = j[i].get<float>();
        }
        if constexpr (std::is_same_v<T, Vec2>) out = {tmp[0], tmp[1]};
        else if constexpr (std::is_same_v<T, Vec3>) out = {tmp[0], tmp[1], tmp[2]};
        else out = {tmp[0], tmp[1], tmp[2], tmp[3]};
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return "expects an array";
        // Built aside for the same reason: the first bad element returns its error and the old
        // vector stays.
        T tmp;
        for (const auto& e : j) {
            typename T::value_type v{};
            if (auto err = FromJson(e, v); !err.empty()) return err;
            tmp.push_back(v);
        }
        out = std::move(tmp);
    } else {
        return "cannot be set";
    }
    return "";
}

// The component kind a reference field wants, for the binder's warning ("SpriteRenderer").
std::string KindName(const std::type_info& t);

// A null object succeeds and stores null; the error is for an object that exists but lacks the
// component, and then `out` is not touched.
template <class P>
std::string BindOne(GameObject* g, P*& out) {
    if constexpr (std::is_base_of_v<GameObject, P>) {
        out = g;
    } else if constexpr (std::is_same_v<P, Transform>) {
        out = g ? &g->transform : nullptr;  // every object has one: it is no component
    } else {
        P* c = g ? g->template GetComponent<P>() : nullptr;
        if (g && !c) return "object \"" + g->name + "\" has no " + KindName(typeid(P));
        out = c;
    }
    return "";
}

// Tells Component::Field whether a type is a reference and whether it is a list. The vector form
// looks at the element type, so a vector of pointers is both, while a vector of int is just a
// list.
template <class T>
struct RefTraits {
    static constexpr bool kRef = std::is_pointer_v<T>;
    static constexpr bool kList = false;
};
template <class T, class A>
struct RefTraits<std::vector<T, A>> {
    static constexpr bool kRef = std::is_pointer_v<T>;
    static constexpr bool kList = true;
};

// Pointers and vectors of pointers get no setter, since JSON cannot name an object to point at
// here.
template <class T>
constexpr bool kSettable = !std::is_pointer_v<T>;
template <class T, class A>
constexpr bool kSettable<std::vector<T, A>> = !std::is_pointer_v<T>;

}  // namespace fields_detail

// The closures hold the member's address and not its value, so they see later changes, and the
// member must stay at that address while the entry is in use.
template <class T>
void Component::Field(const char* name, T* ptr) {
    FieldEntry e;
    e.name = name;
    e.get = [ptr] { return fields_detail::ToJson(*ptr); };
    // For references `set` stays empty, which is how a FieldEntry marks a field as read-only.
    if constexpr (fields_detail::kSettable<T>)
        e.set = [ptr](const Json& j) { return fields_detail::FromJson(j, *ptr); };
    // A single pointer type is wrapped in a vector so that value_type exists in both cases; a
    // pointer and a vector of that pointer give the same Target.
    if constexpr (fields_detail::RefTraits<T>::kRef) {
        using Target = std::remove_cv_t<std::remove_pointer_t<typename std::conditional_t<
            fields_detail::RefTraits<T>::kList, T, std::vector<T>>::value_type>>;
        e.isList = fields_detail::RefTraits<T>::kList;
        // A list replaces the field once all targets have bound, so one failure keeps the old
        // list. Null targets stay in it as null entries.
        e.bind = [ptr](const std::vector<GameObject*>& targets) -> std::string {
            if constexpr (fields_detail::RefTraits<T>::kList) {
                T out;
                for (GameObject* g : targets) {
                    Target* one = nullptr;
                    if (auto err = fields_detail::BindOne(g, one); !err.empty()) return err;
                    out.push_back(one);
                }
                *ptr = std::move(out);
                return "";
            } else {
                // A single reference takes the first target and ignores the rest; an empty list
                // clears it to null.
                Target* one = nullptr;
                if (auto err = fields_detail::BindOne(targets.empty() ? nullptr : targets.front(), one); !err.empty())
                    return err;
                *ptr = one;
                return "";
            }
        };
    }
    fields_.Add(std::move(e));
}

}  // namespace engine
