// Tests of setup_document.h: the set-up document.
#include "common/services/setup_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/services/change_signal.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"

namespace {

using zb::SetupChange;

// Outside their service the shared records are read only: a write that does
// not go through the door does not compile.
template <class Record>
constexpr bool readOnly = std::is_const_v<std::remove_reference_t<Record>>;
static_assert(readOnly<decltype(std::declval<zb::SetupDocument&>().CurSimSetup)>);
static_assert(readOnly<decltype(std::declval<zb::SetupDocument&>().CurSeatSetup)>);
static_assert(readOnly<decltype(std::declval<zb::SettingsService&>().Settings)>);

TEST(SetupDocument, EditsAndReplacementsAreHeardWithTheirKind) {
    zb::SetupDocument document;
    std::vector<SetupChange> heard;
    std::string nameSeen;
    auto listening = document.onChanged([&](SetupChange what) {
        heard.push_back(what);
        nameSeen = document.CurSeatSetup.SetupName;
    });

    document.edit([](zb::SimSetupRecord& sim, zb::SeatSetupRecord& seats) {
        sim.RoundsPerHour = 90;
        seats.SetupName = "Game R1";
    });
    EXPECT_EQ(document.CurSimSetup.RoundsPerHour, 90);
    EXPECT_EQ(nameSeen, "Game R1") << "listeners hear after the change is made";

    zb::SimSetupRecord sim;
    sim.RoundsPerHour = 60;
    zb::SeatSetupRecord seats;
    seats.SetupName = "Other";
    document.replace(sim, seats);
    EXPECT_EQ(document.CurSimSetup.RoundsPerHour, 60);
    EXPECT_EQ(document.CurSeatSetup.SetupName, "Other");

    // Plain logic that changes a record is called inside the door.
    const auto faster = [](zb::SimSetupRecord& s, zb::SeatSetupRecord&) { s.RoundsPerHour = 100; };
    document.edit(faster);
    EXPECT_EQ(document.CurSimSetup.RoundsPerHour, 100);
    EXPECT_EQ((std::vector<SetupChange>{SetupChange::Edited, SetupChange::Replaced, SetupChange::Edited}), heard);
}

// A listener may go, or make another go, while the change is told; the
// one that went is not called, a Listening that was moved keeps listening.
TEST(ChangeSignal, ListenersMayComeAndGoWhileAChangeIsTold) {
    zb::ChangeSignal<int> signal;
    std::vector<std::string> calls;
    zb::ChangeSignal<int>::Listening second;
    zb::ChangeSignal<int>::Listening first = signal.connect([&](int n) {
        calls.push_back("first " + std::to_string(n));
        second.disconnect();
    });
    second = signal.connect([&](int n) { calls.push_back("second " + std::to_string(n)); });
    zb::ChangeSignal<int>::Listening moved = std::move(first);
    signal.notify(1);
    EXPECT_EQ((std::vector<std::string>{"first 1"}), calls);
    EXPECT_EQ(signal.listeners(), 1u);
    {
        auto scoped = signal.connect([&](int n) { calls.push_back("scoped " + std::to_string(n)); });
        signal.notify(2);
    }
    signal.notify(3);
    EXPECT_EQ((std::vector<std::string>{"first 1", "first 2", "scoped 2", "first 3"}), calls);
}

// A change is one short call: a change asked for from inside another, which
// would be told to the listeners before the first is whole, is refused as a
// fault of its caller, and the door takes changes again afterwards.
TEST(Doors, AChangeAskedForWhileAnotherIsBeingMadeIsAnError) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is made in builds with assertions";
#endif
    zb::test::FakePlatform platform;
    zb::MessageService messages{platform};
    zb::SettingsService settings{messages};
    zb::SetupDocument document;
    using Edit = std::function<void(zb::SimSetupRecord&, zb::SeatSetupRecord&)>;
    const struct {
        const char* what;
        std::function<void()> nested;  // a change asked for inside another
        std::function<void()> single;   // one change alone
    } cases[] = {
        {"an update inside an update",
         [&] {
             settings.update([&](zb::SettingsRecord&) {
                 settings.update([](zb::SettingsRecord& s) { s.MultiSimRunNumber = 2; });
             });
         },
         [&] { settings.update([](zb::SettingsRecord& s) { s.MultiSimRunNumber = 3; }); }},
        {"an edit inside an edit",
         [&] {
             document.edit(Edit([&](zb::SimSetupRecord&, zb::SeatSetupRecord&) {
                 document.edit([](zb::SimSetupRecord& s, zb::SeatSetupRecord&) { s.RoundsPerHour = 70; });
             }));
         },
         [&] { document.edit([](zb::SimSetupRecord& s, zb::SeatSetupRecord&) { s.RoundsPerHour = 80; }); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.nested(), std::logic_error) << c.what;
        EXPECT_NO_THROW(c.single()) << c.what << ": the door is free again";
    }
    EXPECT_EQ(settings.Settings.MultiSimRunNumber, 3);
    EXPECT_EQ(document.CurSimSetup.RoundsPerHour, 80);
    // Changes one after the other, and a listener that changes the other
    // door when told, are not nested.
    auto listening = document.onChanged([&](SetupChange) {
        settings.update([](zb::SettingsRecord& s) { s.MultiSimRunNumber = 4; });
    });
    EXPECT_NO_THROW(document.edit([](zb::SimSetupRecord& s, zb::SeatSetupRecord&) { s.RoundsPerHour = 90; }));
    EXPECT_EQ(settings.Settings.MultiSimRunNumber, 4);
}

}  // namespace
