/*
 * Ports a parallel-port configuration to a chosen driver for the window and words the outcome. A
 * proposal is worked out in memory from a configuration already read; writing loads the file
 * again, ports it, writes the folder and reports the check. Both go through RequestFor and
 * Describe, so a plan is shown the same way before and after writing. The errors that stop a port
 * become a refusal text, which the report functions turn into notes.
 */
#include "ui/window_port.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "core/printable.h"
#include "drivers/driver_error.h"
#include "drivers/line_names.h"
#include "hal/hal_line.h"
#include "port/port.h"
#include "port/port_error.h"
#include "port/wiring_table.h"
#include "port/write_folder.h"
#include "port/written_port.h"
#include "ui/input_limits.h"

namespace pimask::ui {

namespace {

// Shared by the proposal and the writing, so both port with the same names and folder.
port::PortRequest RequestFor(const std::string& path, drivers::Driver driver) {
    port::PortRequest request;
    request.driver = driver;
    // hal_gpio's line names as pimask-cli port gives them without --names.
    request.names = drivers::MachineNamesOrPi5();
    request.folder = port::ConfigurationFolder(path);
    return request;
}

// Runs `work`; the message of what stops a port (the errors pimask-cli
// port reports), escaped, or empty.
std::string Refusal(const std::function<void()>& work) {
    // Callers take an empty string as success. An exception of a type not listed here passes on to
    // them.
    try {
        work();
        return {};
    } catch (const port::PortError& error) {
        return Printable(error.what());
    } catch (const hal::ReadError& error) {
        return Printable(error.what());
    } catch (const drivers::DriverError& error) {
        return Printable(error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        return Printable(error.what());
    }
}

void Describe(const port::PortResult& result, const port::PortRequest& request, WindowPort& port) {
    const Plan plan = port::PlanOfWiring(result);
    port.plan =
        LinePlan{request.driver, plan, MasksOf(plan).dir, result.loadLine, request.names, {}, {}};
    // hal_gpio: "结果" writes the port's own line, invert= and reset= with
    // it, and a line for cells changed afterwards keeps them. Its words need
    // no quoting, so they are the line's after the driver's name.
    if (request.driver == drivers::Driver::Gpio) {
        // "loadrt hal_gpio dir=5" leaves just "dir=5". The min keeps the erase within a line of
        // fewer than two words.
        std::vector<std::string> words = hal::SplitWords(result.loadLine);
        // After "loadrt" and the driver's name.
        words.erase(words.begin(), words.begin() + std::min<std::ptrdiff_t>(2, std::ssize(words)));
        // Copied here because the next line moves the words away; the two must stay in this order.
        port.plan->parameters = words;
        port.plan->written = std::move(words);
    }
    // Each row is taken by value, so its cells can be escaped in place and the row then moved into
    // the port.
    for (port::WiringTableRow row : port::WiringTable(result)) {
        for (std::string& cell : row) {
            cell = Printable(cell);
        }
        port.wiring.push_back(std::move(row));
    }
}

}  // namespace

std::optional<WindowPort> ProposePort(const std::string& path,
                                      const hal::Configuration& configuration,
                                      drivers::Driver driver) {
    // Null means there is nothing to port. A parallel-port configuration that cannot be ported
    // still returns a WindowPort, with its refusal set.
    if (!port::LoadsParport(configuration.commands)) {
        return std::nullopt;
    }
    WindowPort port{path, driver, {}, {}, {}};
    const port::PortRequest request = RequestFor(path, driver);
    // PortConfiguration runs before Describe is entered, so when it throws, the plan stays empty
    // and the refusal tells why.
    port.refusal =
        Refusal([&] { Describe(port::PortConfiguration(request, configuration), request, port); });
    return port;
}

std::string DefaultPortFolder(const std::string& path) {
    return port::DefaultDestination(port::ConfigurationFolder(path));
}

WrittenPort WritePortForWindow(const std::string& path, drivers::Driver driver,
                               const std::string& destination) {
    WrittenPort written;
    written.destination = Printable(destination);
    written.port = {path, driver, {}, {}, {}};
    written.refusal = Refusal([&] {
        // The file is read anew, so what is ported is its content now, not what the proposal was
        // made from.
        const std::vector<hal::Configuration> configurations =
            hal::LoadConfigurations({path}, std::nullopt, WindowLoadSettings(path));
        const port::PortRequest request = RequestFor(path, driver);
        const port::PortResult result = port::PortConfiguration(request, configurations.front());
        // Describe comes after this, so a failed write leaves written.port without a plan, and
        // MainWindow::WritePortTo then keeps the port it had. The check loads with the settings
        // for the ported file's path, not the original's.
        const port::PortCheck check =
            port::WritePort(path, result, destination,
                            WindowLoadSettings(port::PortedConfiguration(path, destination)));
        Describe(result, request, written.port);
        for (const hal::Finding& finding : check.findings) {
            written.findings.push_back({Printable(hal::FormatFinding(finding)), finding.severity});
        }
        // Kept apart from the findings, as a port can have findings and still count as clean.
        written.clean = check.clean;
    });
    // The inner port carries the refusal too, since ProposalNote and PortStatus read it from
    // there.
    written.port.refusal = written.refusal;
    return written;
}

WrittenPort NothingToPort() {
    WrittenPort written;
    written.refusal =
        "no parallel-port configuration was read: open the INI or HAL file that loads "
        "hal_parport first (打开  Open…)";
    return written;
}

std::string PortReport(const WrittenPort& written) {
    // Tested first, as a refused port may have no destination, as in NothingToPort.
    if (!written.refusal.empty()) {
        return "未移植  Not ported: " + written.refusal;
    }
    std::string report = "已移植  Ported to " + written.destination + "; check of the port: ";
    if (written.findings.empty()) {
        return report + "clean";
    }
    // Two findings without a clean check read "2 findings, with errors, the first: " and then the
    // first one's text.
    const std::size_t count = written.findings.size();
    report += std::to_string(count) + (count == 1 ? " finding" : " findings");
    return report + (written.clean ? "" : ", with errors") +
           ", the first: " + written.findings.front().text;
}

std::string ProposalNote(const WindowPort& port, const std::string& source) {
    const std::string driver(drivers::DriverName(port.driver));
    if (!port.plan) {
        return "未读入方案  No plan read from " + source +
               ", a parallel-port configuration with no port to " + driver + ": " + port.refusal;
    }
    return "平行口配置  Parallel-port configuration " + source + ": the port's mapping to " +
           driver + " is in the cells; 移植  Port… writes it";
}

std::string PortStatus(const WindowPort& port, const WrittenPort* written) {
    // A written result takes precedence over the proposal, even when the writing was refused.
    if (written != nullptr) {
        return PortReport(*written);
    }
    const std::string driver(drivers::DriverName(port.driver));
    if (!port.plan) {
        return "移植  No port to " + driver + ": " + port.refusal;
    }
    return "移植  The port to " + driver + ", as pimask-cli port writes it: " + port.plan->line;
}

}  // namespace pimask::ui
