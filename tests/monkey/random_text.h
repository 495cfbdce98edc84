// The monkey's dice and the texts it types and pastes. Everything random in
// a run comes from one seeded generator, so the seed replays the run.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <random>

namespace pimask::monkey {

class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    // 0 to n - 1, for n > 0. The modulo bias is of no concern here; the
    // engine's output, unlike the standard distributions, is the same
    // with every standard library.
    qsizetype Below(qsizetype n) {
        return static_cast<qsizetype>(engine_() % static_cast<std::uint64_t>(n));
    }
    std::size_t Index(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    bool Percent(int percent) { return Below(100) < percent; }

  private:
    std::mt19937_64 engine_;
};

// A character a user can type: printable ASCII, digits (the binary digits
// most often), "-", CJK, full-width digits, plus and minus, the
// ideographic space. All of them are one cursor step wide.
QChar TypableCharacter(Dice& dice);

// `length` characters; with `withControls` also line breaks, tabs and
// other control characters, as pasted text may hold them.
QString RandomText(Dice& dice, qsizetype length, bool withControls);

// A pasted text of `utf8Bytes` bytes (or up to two more) in UTF-8.
QString LongText(Dice& dice, qsizetype utf8Bytes);

}  // namespace pimask::monkey
