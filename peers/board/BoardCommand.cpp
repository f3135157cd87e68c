/*
 * Turns a command line into calls on a board and reports the outcome as text. Run picks the
 * command by its name and argument count, has Number and PortLetter check the arguments, and only
 * then touches the board. Whatever matches no command, or fails a check, prints the usage and
 * gives 2, so a bad command leaves the board as it was. Show prints the state from a single view.
 */
#include "BoardCommand.h"

#include <charconv>
#include <optional>

namespace boardtool {

namespace {

constexpr int kPayoutPort = 2;  // input port C
constexpr uint8_t kPayoutBit = 0x20;

// Reads a decimal number, or a hexadecimal one after 0x, and accepts it only within low to high,
// both included.
std::optional<long> Number(const std::string& text, long low, long high) {
    long value = 0;
    int base = 10;
    const char* begin = text.data();
    // A bare "0x" is too short for this branch. It is then read as decimal, stops at the x and is
    // rejected.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        begin += 2;
    }
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value, base);
    // Parsing has to reach the end of the text, otherwise "12a" would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "C" or "c" gives port index 2.
std::optional<int> PortLetter(const std::string& text) {
    if (text.size() != 1) return std::nullopt;
    // Clearing bit 0x20 makes a lower-case letter upper-case: 'c' 0x63 becomes 'C' 0x43. Other
    // characters end up outside A to F.
    const char c = char(text[0] & ~0x20);
    if (c < 'A' || c > 'F') return std::nullopt;
    return c - 'A';
}

void Show(const ac::Board& board, std::ostream& out) {
    const ac::BoardView v = board.View();
    // Two digits each, so 5 gives "05".
    auto hex = [](unsigned b) {
        const char* digits = "0123456789abcdef";
        return std::string{digits[(b >> 4) & 15], digits[b & 15]};
    };
    out << "hopper " << (v.hopper == ac::HopperMode::Pay ? "pay" : "jammed");
    // A negative jamAfter means that no jam is counted down to.
    if (v.jamAfter >= 0) out << " (jams after " << v.jamAfter << " more)";
    out << ", motor " << ((v.outputs[3] & ac::kHopperMotorBit) ? "on" : "off") << "\n";
    out << "coins inserted " << v.coinsInserted << ", paid " << v.coinsPaid << ", events queued "
        << v.queued << ", motor runs " << v.motorRuns << "\n";
    out << "lamps 70=" << hex(v.outputs[0]) << " 71=" << hex(v.outputs[1])
        << ", meters 72=" << hex(v.outputs[2]) << ", hopper port 73=" << hex(v.outputs[3]) << "\n";
    out << "buttons down";
    for (int i = 0; i < 6; ++i) out << ' ' << char('A' + i) << '=' << hex(v.down[i]);
    out << "\nmeter pulses";
    for (int i = 0; i < 8; ++i) out << ' ' << v.meterPulses[i];
    out << "\ndevice opened " << v.deviceOpens << " times\n";
}

}  // namespace

void PrintUsage(std::ostream& out) {
    out << "usage: board [--file PATH] COMMAND\n"
           "  coin [N]                 insert N coins (1)\n"
           "  press [PORT] [BITS]      hold buttons down (C 0x20: the payout button)\n"
           "  release [PORT] [BITS]    let them go\n"
           "  hopper pay|jam           let the hopper pay, or jam it\n"
           "  hopper jam-after N       pay N more coins, then jam\n"
           "  speed N                  motor runs per paid coin (3)\n"
           "  paid                     a coin passes the hopper sensor by itself\n"
           "  reset                    a fresh board\n"
           "  show                     the board's state\n";
}

// Arguments left out take defaults: one coin, port C, the payout bit.
int Run(ac::Board& board, const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        PrintUsage(out);
        return 2;
    }
    const std::string& cmd = args[0];
    const size_t n = args.size();
    if (cmd == "coin" && n <= 2) {
        const auto count = n == 2 ? Number(args[1], 1, 100000) : std::optional<long>(1);
        // The comma prints the usage first and then returns 2.
        if (!count) return PrintUsage(out), 2;
        // The board may take fewer coins than asked when its queue fills up. That is reported in
        // the text, but the exit code is still 0.
        const int accepted = board.InsertCoins(int(*count));
        out << "inserted " << accepted << " coin(s)";
        if (accepted < *count) out << ", the event queue is full";
        out << "\n";
        return 0;
    }
    if ((cmd == "press" || cmd == "release") && n <= 3) {
        const auto port = n >= 2 ? PortLetter(args[1]) : std::optional<int>(kPayoutPort);
        // Zero is refused because it would name no button, and 255 is the most that fits the eight
        // bits of a port.
        const auto bits = n == 3 ? Number(args[2], 1, 255) : std::optional<long>(kPayoutBit);
        if (!port || !bits) return PrintUsage(out), 2;
        board.SetButton(*port, uint8_t(*bits), cmd == "press");
        // The bits are printed in decimal, so 0x20 shows as 32.
        out << (cmd == "press" ? "pressed " : "released ") << char('A' + *port) << " bits " << *bits
            << "\n";
        return 0;
    }
    if (cmd == "hopper" && n >= 2) {
        if (args[1] == "pay" && n == 2)
            board.SetHopper(ac::HopperMode::Pay);
        else if (args[1] == "jam" && n == 2)
            board.SetHopper(ac::HopperMode::Jammed);
        else if (args[1] == "jam-after" && n == 3) {
            // Unlike the coin count, zero is allowed here.
            const auto after = Number(args[2], 0, 1000000);
            if (!after) return PrintUsage(out), 2;
            board.SetHopper(ac::HopperMode::Pay, int32_t(*after));
        } else {
            return PrintUsage(out), 2;
        }
        out << "hopper " << args[1] << (n == 3 ? " " + args[2] : "") << "\n";
        return 0;
    }
    if (cmd == "speed" && n == 2) {
        const auto runs = Number(args[1], 1, 1000);
        if (!runs) return PrintUsage(out), 2;
        board.SetRunsPerCoin(int32_t(*runs));
        out << "a coin every " << *runs << " motor run(s)\n";
        return 0;
    }
    if (cmd == "paid" && n == 1) {
        // A full queue is told only in the text, as with coin; the command counts as done.
        out << (board.InjectPaidCoin() ? "a coin passed the sensor\n"
                                       : "the event queue is full\n");
        return 0;
    }
    if (cmd == "reset" && n == 1) {
        board.Reset();
        out << "board reset\n";
        return 0;
    }
    if (cmd == "show" && n == 1) {
        Show(board, out);
        return 0;
    }
    PrintUsage(out);
    return 2;
}

}  // namespace boardtool
