// The utility library: random picks on the seeded source, list and child helpers, the singleton bases
// across scene loads, the two-key dictionary, the lazy text update and the delayed call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/state/extensions.h"
#include "game/state/multi_key_dictionary.h"
#include "game/state/singleton.h"

namespace {

using game::Misc::Extensions;

// Takes its argument by value, so the caller's list keeps its order; used where a pick's contents
// matter but its order does not.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Weights 1, 0, 3 have running sums 1, 1, 4, and a draw picks the first index whose sum is greater
// than it. Draw 0 gives index 0, draws 1 to 3 give index 2, and draw 4 reaches the total and gives
// -1. A zero weight adds nothing to the sum, so its index cannot be picked.
TEST(Extensions, RandomIndexByWeightFollowsTheRunningSums) {
    const std::vector<int> w{1, 0, 3};
    const std::pair<int64_t, int> draws[] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}, {4, -1}};
    for (const auto& [a, index] : draws) EXPECT_EQ(Extensions::IndexForDraw(w, a), index) << a;

    engine::Runtime rt;
    int seen[3] = {};
    for (int i = 0; i < 2000; ++i) ++seen[Extensions::RandomIndexByWeight(w)];
    EXPECT_EQ(seen[1], 0);
    // The expected counts are 500 and 1500 of 2000, so both limits leave 150 draws of room for
    // chance.
    EXPECT_GT(seen[0], 350);   // about 1/4
    EXPECT_GT(seen[2], 1350);  // about 3/4
    EXPECT_EQ(Extensions::RandomIndexByWeight({0, 0}), -1);
    EXPECT_EQ(Extensions::RandomIndexByWeight({}), -1);
    // With no weight to draw from, the index form returns -1 while the element form throws.
    EXPECT_THROW(Extensions::GetRandomByWeight(std::vector<int>{5, 6}, {0, 0}), std::out_of_range);
    EXPECT_EQ(Extensions::GetRandomByWeight(std::vector<std::string>{"a", "b"}, {0, 9}), "b");
}

TEST(Extensions, RandomElemsArePicksWithoutRepeats) {
    engine::Runtime rt;
    const std::vector<int> list{10, 20, 30};
    // Asking for as many as the list holds must return each element once, so the sorted picks
    // equal the list, which is already in order.
    EXPECT_EQ(Sorted(Extensions::GetRandomElems(list, 3)), list);
    EXPECT_EQ(Extensions::GetRandomElems(list, 2).size(), 2u);
    EXPECT_TRUE(Extensions::GetRandomElems(list, 0).empty());
    // Caught by hand instead of with EXPECT_THROW so that the message text can be checked too.
    try {
        Extensions::GetRandomElems(list, 4);
        FAIL() << "no error";
    } catch (const game::Misc::ListError& e) {
        EXPECT_STREQ(e.what(), "List member is not enough");
    }
    EXPECT_THROW(Extensions::GetRandomOne(std::vector<int>{}), game::Misc::ListError);
    const int one = Extensions::GetRandomOne(list);
    EXPECT_TRUE(one == 10 || one == 20 || one == 30);

    // Every order shows up over enough shuffles, and the source is left alone.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) orders.insert(Extensions::DisOrderedList(list));
    // Three distinct elements have 3! = 6 orders; with 200 shuffles the chance of missing one is
    // negligible.
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
}

TEST(Extensions, RandomnessRepeatsUnderTheSameSeed) {
    std::vector<int> big(50);
    for (int i = 0; i < 50; ++i) big[size_t(i)] = i;
    std::vector<int> first, second;
    {
        // Each run has its own scope, so the first runtime is gone before the second starts from
        // the same seed.
        engine::RuntimeConfig c;
        c.seed = 77;
        engine::Runtime rt(c);
        first = Extensions::DisOrderedList(big);
    }
    {
        engine::RuntimeConfig c;
        c.seed = 77;
        engine::Runtime rt(c);
        second = Extensions::DisOrderedList(big);
    }
    EXPECT_EQ(first, second);
    // Without this check a shuffle that left the list unchanged would also pass the comparison
    // above.
    EXPECT_NE(first, big);
}

TEST(Extensions, RandomOneCoversTheArray) {
    engine::Runtime rt;
    const std::array<char, 4> values{'a', 'b', 'c', 'd'};
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Extensions::RandomOne(std::span<const char>(values)));
    EXPECT_EQ(seen.size(), 4u);
    // An empty input throws out_of_range here, whereas GetRandomOne throws ListError, so callers
    // must catch different types.
    EXPECT_THROW(Extensions::RandomOne(std::vector<int>{}), std::out_of_range);
}

TEST(Extensions, ExtendedListAndVectors) {
    const std::vector<std::string> ab{"a", "b"};
    EXPECT_EQ(Extensions::GetExtendedList(ab, std::string("c")), (std::vector<std::string>{"a", "b", "c"}));
    // With nothing to append the result is an equal list; the line after shows that the source was
    // not extended.
    EXPECT_EQ(Extensions::GetExtendedList(ab), ab);
    EXPECT_EQ(ab, (std::vector<std::string>{"a", "b"}));
    const engine::Vec3 v{1, 2, 3};
    EXPECT_EQ(Extensions::ReplaceX(v, 9), (engine::Vec3{9, 2, 3}));
    EXPECT_EQ(Extensions::ReplaceY(v, 9), (engine::Vec3{1, 9, 3}));
    EXPECT_EQ(Extensions::ReplaceZ(v, 0), (engine::Vec3{1, 2, 0}));
}

TEST(Extensions, ChildrenHelpers) {
    engine::Runtime rt;
    auto& parent = rt.CreateObject("parent");
    auto& a = rt.CreateObject("a", &parent.transform);
    rt.CreateObject("b", &parent.transform);
    rt.CreateObject("grandchild", &a.transform);
    auto kids = Extensions::GetChildren(parent.transform);
    // Only direct children are returned, in the order they were created; the grandchild under "a"
    // is left out.
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]->gameObject().name, "a");
    EXPECT_EQ(kids[1]->gameObject().name, "b");

    Extensions::ClearChildren(parent.transform);
    EXPECT_EQ(parent.transform.childCount(), 2);  // not before the end of the frame
    rt.Frame();
    EXPECT_EQ(parent.transform.childCount(), 0);

    rt.CreateObject("c", &parent.transform);
    rt.CreateObject("d", &parent.transform);
    // Unlike ClearChildren, this removes the children within the call, so the count and Find
    // reflect it without a frame.
    Extensions::ClearChildrenImmediate(parent.transform);
    EXPECT_EQ(parent.transform.childCount(), 0);
    EXPECT_EQ(rt.Find("c"), nullptr);
}

// TextLazyUpdate accepts two shapes of text target: a plain text field, as here, and a getter
// paired with SetText, as in the next class.
struct FieldText {
    std::string text = "same";
};
class SetterText {
  public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) {
        text_ = t;
        ++sets;
    }
    // Counts every SetText call, even one with equal text, so a needless write shows up.
    int sets = 0;

  private:
    std::string text_ = "same";
};

TEST(Extensions, TextLazyUpdateSkipsUnchangedText) {
    SetterText t;
    Extensions::TextLazyUpdate(t, "same");
    EXPECT_EQ(t.sets, 0);
    Extensions::TextLazyUpdate(t, "new");
    EXPECT_EQ(t.sets, 1);
    EXPECT_EQ(t.text(), "new");
    FieldText f;
    Extensions::TextLazyUpdate(f, "other");
    EXPECT_EQ(f.text, "other");
}

// An otherwise empty component, there to give the delayed routine something to run on.
class Host : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "Host"; }
};

TEST(Extensions, ExecuteDelayRunsOnceAfterItsDelayWhenStarted) {
    engine::Runtime rt;
    auto& host = rt.CreateObject("host").AddComponent<Host>();
    int calls = 0;
    // ExecuteDelay only builds the routine, and its delay counts from Start. The 20 frames that
    // follow cover 0.2 s, twice the delay, without a call.
    auto routine = Extensions::ExecuteDelay([&] { ++calls; }, 0.1f);
    for (int i = 0; i < 20; ++i) rt.Frame(0.01f);
    EXPECT_EQ(calls, 0);  // never started
    routine.Start(host);
    routine.Start(host);  // a second start does nothing
    // Nine frames make 0.09 s, just short of the 0.1 s delay. The three after them reach 0.12 s,
    // which leaves room for rounding in the summed frame times.
    for (int i = 0; i < 9; ++i) rt.Frame(0.01f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i) rt.Frame(0.01f);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 30; ++i) rt.Frame(0.01f);
    EXPECT_EQ(calls, 1);

    auto empty = Extensions::ExecuteDelay(nullptr, 0.f);  // no action: just ends
    empty.Start(host);
    rt.Frame();
}

TEST(MultiKeyDictionary, IndexingAddsAndContainsKeyDoesNot) {
    game::MultiKeyDictionary<std::string, int, std::string> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    EXPECT_TRUE(d.empty());
    // Reading through operator[] creates the outer entry, so a mere lookup changes size();
    // ContainsKey is the way to ask without adding.
    EXPECT_TRUE(d["a"].empty());
    EXPECT_EQ(d.size(), 1u);  // an empty inner dictionary stays behind
    d["a"][1] = "x";
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
    EXPECT_FALSE(d.ContainsKey("b", 1));
    EXPECT_EQ(d.size(), 1u);
}

// ---- singletons -----------------------------------------------------------------------------------

int g_hooks = 0;

// AwakeHook runs only for the instance that becomes the singleton, so the counter shared by both
// classes tells accepted instances from rejected duplicates.
class Plain : public game::Misc::Singleton<Plain> {
  public:
    const char* TypeName() const override { return "Plain"; }

  protected:
    void AwakeHook() override { ++g_hooks; }
};

class Kept : public game::Misc::SerializedSingleton<Kept> {
  public:
    const char* TypeName() const override { return "Kept"; }

  protected:
    void AwakeHook() override { ++g_hooks; }
};

TEST(Singleton, SecondInstanceDestroysItselfAtOnce) {
    engine::Runtime rt;
    g_hooks = 0;
    // Outside a build Awake runs within AddComponent, so the instance and the hook count can be
    // checked right away.
    auto& first = rt.CreateObject("first").AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), &first);
    EXPECT_EQ(g_hooks, 1);
    rt.BeginBuild();  // as a scene builder adds it: Awake runs when the build closes
    rt.CreateObject("second").AddComponent<Plain>();
    rt.EndBuild();
    EXPECT_EQ(rt.Find("second"), nullptr);  // gone at once, not at the end of the frame
    EXPECT_EQ(g_hooks, 1);
    EXPECT_EQ(Plain::Instance(), &first);
}

TEST(Singleton, SceneChangesReplacePlainAndKeepSerialized) {
    engine::Runtime rt;
    g_hooks = 0;
    // Both scenes use the same builder, so loading B creates a second Plain and a second Kept and
    // puts both replacement rules to the test.
    auto build = [](engine::Scene&, std::shared_ptr<void>) {
        engine::Runtime& r = engine::Runtime::Current();
        r.CreateObject("plain").AddComponent<Plain>();
        r.CreateObject("kept").AddComponent<Kept>();
    };
    rt.SetSceneList({{"A", nullptr, build}, {"B", nullptr, build}});
    rt.LoadScene(0);
    rt.Frame();
    Plain* plainA = Plain::Instance();
    Kept* kept = Kept::Instance();
    ASSERT_NE(plainA, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(g_hooks, 2);
    EXPECT_TRUE(kept->gameObject().scene()->isPersistent());

    rt.LoadScene(1);
    rt.Frame();
    // The plain one died with scene A; B's registered and ran its hook. The serialized one lives on and
    // B's copy of it destroyed itself.
    ASSERT_NE(Plain::Instance(), nullptr);
    // Checked by scene name and not against plainA, which points to a destroyed object whose
    // address could be used again.
    EXPECT_EQ(Plain::Instance()->gameObject().scene()->name(), "B");
    EXPECT_EQ(Kept::Instance(), kept);
    // Two hooks ran in scene A and one for B's Plain; B's Kept was rejected before its hook.
    EXPECT_EQ(g_hooks, 3);
    int keptObjects = 0;
    // The survivor sits in the persistent scene and a stray copy would be in the active one, so
    // both are searched. Objects already marked destroyed are not counted.
    for (auto* s : {&rt.activeScene(), &rt.persistentScene()})
        for (auto& o : s->objects())
            if (o->name == "kept" && !o->isDestroyed()) ++keptObjects;
    EXPECT_EQ(keptObjects, 1);
}

TEST(Singleton, FreshRuntimeHasNoInstances) {
    {
        engine::Runtime rt;
        rt.CreateObject("p").AddComponent<Plain>();
        EXPECT_NE(Plain::Instance(), nullptr);
    }
    // A second runtime in the same process must not see the instance of the one that just ended.
    engine::Runtime rt;
    EXPECT_EQ(Plain::Instance(), nullptr);
}

}  // namespace

namespace {

TEST(Singleton, DuplicateAwakenedByActivationDestroysItself) {
    engine::Runtime rt;
    g_hooks = 0;
    rt.CreateObject("first").AddComponent<Plain>();
    auto& parent = rt.CreateObject("parent");
    parent.SetActive(false);
    auto& dup = rt.CreateObject("dup", &parent.transform);
    dup.AddComponent<Plain>();  // inactive: no Awake yet
    rt.CreateObject("sibling", &parent.transform);
    // Activating the parent wakes "dup", which destroys itself while its parent is still being
    // activated. The sibling created after it must come through that unharmed.
    parent.SetActive(true);
    EXPECT_EQ(rt.Find("dup"), nullptr);
    EXPECT_NE(rt.Find("sibling"), nullptr);
    EXPECT_EQ(g_hooks, 1);
    // Runs one more frame after the removal, so that a leftover reference to the destroyed object
    // would have a chance to show.
    rt.Frame();
}

}  // namespace
