// Thousands of random clicks, keys, input-method commits and pastes against
// the real window, checked after every one against a shadow FormState.
// The run is fixed by its seed: PIMASK_MONKEY_SEED replays another run and
// PIMASK_MONKEY_EVENTS changes its length; PIMASK_MONKEY_TRACE=1 prints
// every event (with -maxwarnings 0 beyond Qt Test's 2000 messages).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdint>

#include "tests/monkey/button_commands.h"
#include "tests/monkey/key_clicks.h"
#include "tests/monkey/monkey.h"
#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/main_window.h"

using namespace pimask;
using namespace pimask::monkey;

namespace {

// Drives one real window through a seeded sequence of random events and stops at the first
// disagreement with the shadow. Seed and length are read from the environment first, then the
// window is built and activated, its buttons are matched to commands, and a Monkey takes both
// over. Each loop turn is either one Step or one of a few long pastes, and the text it returns
// decides whether the run goes on. A failure message carries the seed and event number needed to
// repeat it.
constexpr std::uint64_t kDefaultSeed = 20231120;
constexpr std::uint64_t kDefaultEvents = 4000;
constexpr std::uint64_t kLongPastes = 3;
constexpr qsizetype kLongPasteBytes = qsizetype{1} << 20;

// The variable's value as a number, `fallback` when it is not set.
bool NumberFromEnvironment(const char* name, std::uint64_t fallback, std::uint64_t& value) {
    // Only an unset variable gives the fallback. One that is set but empty or not a number makes
    // the conversion fail, so a mistyped seed ends the test instead of silently running the
    // default.
    if (!qEnvironmentVariableIsSet(name)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok;
}

// The long pastes are spread evenly over the run.
bool IsLongPaste(std::uint64_t event, std::uint64_t events) {
    // With 4000 events the pastes fall on 1000, 2000 and 3000. The division rounds down, so 3
    // events give 0, 1 and 2; the loop counts from 1, and only two pastes happen.
    for (std::uint64_t k = 1; k <= kLongPastes; ++k) {
        if (event == events * k / (kLongPastes + 1)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class WindowMonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { ui::UseEmbeddedFont(); }

    void windowFollowsTheShadow() {
        std::uint64_t seed = 0;
        std::uint64_t events = 0;
        QVERIFY2(NumberFromEnvironment("PIMASK_MONKEY_SEED", kDefaultSeed, seed),
                 "PIMASK_MONKEY_SEED is not a number");
        QVERIFY2(NumberFromEnvironment("PIMASK_MONKEY_EVENTS", kDefaultEvents, events),
                 "PIMASK_MONKEY_EVENTS is not a number");
        qInfo("seed %llu, %llu events", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(events));

        // Declared before the window and the monkey, which keep referring to it, so that it is
        // destroyed after both.
        ui::test::RecordingClipboard clipboard;
        ui::MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, 5000));

        QString problem;
        std::vector<ButtonCommand> buttons = ExpectedButtonCommands(window, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Guards against a button being left out of the random clicks; adding or removing one
        // means changing this number. It must stand before the move below, which empties the
        // vector.
        QCOMPARE(buttons.size(), std::size_t{114});

        Monkey monkey(window, clipboard, std::move(buttons), seed);
        // Checked before any event, so that a wrong starting state is not blamed on the first one.
        if (const QString difference = monkey.Difference(); !difference.isEmpty()) {
            QFAIL(qPrintable("at start: " + difference));
        }
        const bool trace = qEnvironmentVariableIntValue("PIMASK_MONKEY_TRACE") != 0;
        QElapsedTimer timer;
        timer.start();
        for (std::uint64_t event = 1; event <= events; ++event) {
            const QString difference =
                IsLongPaste(event, events) ? monkey.PasteLongText(kLongPasteBytes) : monkey.Step();
            // Printed before the check, so that the failing event is in the trace too.
            if (trace) {
                qInfo("%llu at %lld ms: %s", static_cast<unsigned long long>(event),
                      static_cast<long long>(timer.elapsed()), qPrintable(monkey.LastEvent()));
            }
            if (!difference.isEmpty()) {
                // The last two texts go in with one call: typed text may hold "%4", which a
                // further arg() would replace.
                QFAIL(qPrintable(QString("seed %1, event %2: %3: %4")
                                     .arg(seed)
                                     .arg(event)
                                     .arg(monkey.LastEvent(), difference)));
            }
        }
        qInfo("%llu events in %lld ms", static_cast<unsigned long long>(events),
              static_cast<long long>(timer.elapsed()));
    }
};

QTEST_MAIN(WindowMonkeyTest)
#include "window_monkey_test.moc"
