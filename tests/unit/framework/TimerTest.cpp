// Timers: run modes and periods on a real event loop, ticks as the loop delivers them, and a
// handler's exception that leaves the loop running.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/Application.h"
#include "fw/Runtime.h"
#include "fw/Timer.h"
#include "fw/testing/Player.h"
#include "unit/framework/FrameworkTest.h"

namespace fwtest {
namespace {

// The framework's event loop, run until the test's own handler calls Done. Anything else that
// ends it fails the test with what ended it: the guard, seconds long, when what the test waits
// for never comes, or a quit from elsewhere (the framework itself, say).
class EventLoop {
public:
    void Done() {
        done_ = true;
        fw::Application::Quit(0);
    }

    ::testing::AssertionResult Run() {
        done_ = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { fw::Application::Quit(0); });
        guard.start(kGuardMilliseconds);
        fw::RuntimeRun();
        if (done_) return ::testing::AssertionSuccess();
        if (!guard.isActive())  // a single shot that has fired
            return ::testing::AssertionFailure()
                   << "the guard ended the loop after " << kGuardMilliseconds << " ms";
        return ::testing::AssertionFailure() << "something other than the test ended the loop";
    }

private:
    static constexpr int kGuardMilliseconds = 10000;
    bool done_ = false;
};

// Runs the event loop for `periods` periods as the loop delivers them: until a timer of
// `milliseconds` started now has fired that often.
::testing::AssertionResult RunLoopForPeriods(int milliseconds, int periods) {
    EventLoop loop;
    QTimer counter;
    int fired = 0;
    QObject::connect(&counter, &QTimer::timeout, [&] {
        if (++fired == periods) loop.Done();
    });
    counter.start(milliseconds);
    auto result = loop.Run();
    if (!result) result << ", after " << fired << " of " << periods << " periods";
    return result;
}

class TimerTest : public FrameworkTest {};

TEST_F(TimerTest, RunModeTwoFiresAgainAndAgainEveryPeriod) {
    constexpr qint64 kPeriod = 40;
    constexpr qint64 kSlack = 4;  // a coarse timer's rounding (5 %), the clock's whole milliseconds
    auto timer = std::make_shared<fw::Timer>();
    EventLoop loop;
    QElapsedTimer clock;
    std::vector<qint64> at;
    timer->Action.Attach([&](const fw::ObjectRef& sender) {
        EXPECT_EQ(sender, timer);
        at.push_back(clock.elapsed());
        if (at.size() == 5) loop.Done();
    });
    timer->SetPeriod(kPeriod);
    clock.start();
    timer->SetRunMode(2);
    ASSERT_TRUE(loop.Run()) << "ticks so far: " << at.size();
    EXPECT_EQ(timer->RunMode(), 2);
    EXPECT_EQ(timer->Period(), kPeriod);
    EXPECT_TRUE(timer->IsRunning());
    timer->SetRunMode(0);

    // Never faster than its period. The ticks keep the schedule set at the start: a first tick
    // the loop delivers late shortens the gap after it by as much, by a period at most.
    EXPECT_GE(at.front(), kPeriod - kSlack);
    const qint64 firstLate = std::clamp<qint64>(at.front() - kPeriod, 0, kPeriod);
    EXPECT_GE(at.back() - at.front(), 4 * (kPeriod - kSlack) - firstLate)
        << "ticks at " << ::testing::PrintToString(at) << " ms";
}

TEST_F(TimerTest, RunModeOneFiresOnceAndZeroNever) {
    auto once = std::make_shared<fw::Timer>();
    auto off = std::make_shared<fw::Timer>();
    int onceTicks = 0, offTicks = 0;
    once->Action.Attach([&](const fw::ObjectRef&) { ++onceTicks; });
    off->Action.Attach([&](const fw::ObjectRef&) { ++offTicks; });
    once->SetPeriod(10);
    once->SetRunMode(1);
    off->SetPeriod(10);
    off->SetRunMode(2);
    off->SetRunMode(0);
    ASSERT_TRUE(RunLoopForPeriods(10, 10));
    EXPECT_EQ(onceTicks, 1);
    EXPECT_EQ(once->RunMode(), 0);
    EXPECT_EQ(offTicks, 0);
    EXPECT_FALSE(off->IsRunning());
    off->SetRunMode(7);  // not a run mode: off
    EXPECT_EQ(off->RunMode(), 0);
}

// The prompt clock sets the period it already has on every tick; the timer must keep ticking.
TEST_F(TimerTest, SettingThePeriodOnEveryTickKeepsItTicking) {
    auto timer = std::make_shared<fw::Timer>();
    EventLoop loop;
    int ticks = 0;
    timer->Action.Attach([&](const fw::ObjectRef& sender) {
        if (++ticks == 3) loop.Done();
        fw::RuntimeCheckCast<fw::Timer>(sender)->SetPeriod(30);
    });
    timer->SetPeriod(30);
    timer->SetRunMode(2);
    EXPECT_TRUE(loop.Run()) << "ticks so far: " << ticks;
    timer->SetRunMode(0);
}

TEST_F(TimerTest, ThrowingHandlerLeavesTheEventLoopRunning) {
    auto timer = std::make_shared<fw::Timer>();
    EventLoop loop;
    int ticks = 0;
    // Started by the third tick, an event of another source that ends the loop.
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] { loop.Done(); });
    timer->Action.Attach([&](const fw::ObjectRef&) {
        if (++ticks == 3) later.start(0);
        throw fw::NilObjectException("tick " + std::to_string(ticks));
    });
    timer->SetPeriod(20);
    timer->SetRunMode(2);
    ASSERT_TRUE(loop.Run()) << "ticks so far: " << ticks;
    EXPECT_TRUE(timer->IsRunning());
    timer->SetRunMode(0);

    ASSERT_EQ(Reports().size(), static_cast<std::size_t>(ticks));
    EXPECT_EQ(Reports()[0].className, "NilObjectException");
    EXPECT_EQ(Reports()[0].message, "tick 1");
    EXPECT_EQ(Reports()[2].message, "tick 3");
}

TEST_F(TimerTest, TickIsDeliveredAsTheLoopDeliversIt) {
    int ticks = 0;
    auto shared = std::make_shared<fw::Timer>();
    shared->Action.Attach([&](const fw::ObjectRef&) {
        if (++ticks == 1) throw fw::OutOfBoundsException("slot 10");
    });
    fw::testing::Tick(*shared);
    fw::testing::Tick(*shared);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].className, "OutOfBoundsException");
    EXPECT_EQ(Reports()[0].message, "slot 10");
    // Called directly, the exception goes to the caller.
    ticks = 0;
    EXPECT_THROW(shared->CallAction(), fw::OutOfBoundsException);
}

class Receiver : public fw::actionNotificationReceiver {
public:
    int actions = 0;
    void PerformAction() override { ++actions; }
};

TEST_F(TimerTest, ReceiversAreToldOfEachAction) {
    auto timer = std::make_shared<fw::Timer>();
    auto kept = std::make_shared<Receiver>();
    auto removed = std::make_shared<Receiver>();
    auto dropped = std::make_shared<Receiver>();
    timer->addActionNotificationReceiver(kept);
    timer->addActionNotificationReceiver(removed);
    timer->addActionNotificationReceiver(dropped);
    timer->removeActionNotificationReceiver(removed);
    dropped.reset();  // held weakly: a receiver that dies is skipped
    fw::testing::Tick(*timer);
    fw::testing::Tick(*timer);
    EXPECT_EQ(kept->actions, 2);
    EXPECT_EQ(removed->actions, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TimerTest, DestroyedRunningTimerFiresNoMore) {
    int ticks = 0;
    {
        auto timer = std::make_shared<fw::Timer>();
        timer->Action.Attach([&](const fw::ObjectRef&) { ++ticks; });
        timer->SetPeriod(5);
        timer->SetRunMode(2);
    }
    ASSERT_TRUE(RunLoopForPeriods(5, 12));
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace fwtest
