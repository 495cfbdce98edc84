#pragma once

namespace pimask::app {

// Makes the C library's character type UTF-8 when the process started in a
// locale whose character set is not (C, POSIX, or one such as en_US.ISO-8859-1),
// as Qt 6.8 does itself and Qt 6.4 does not. Qt's texts are UTF-8 whatever
// the locale, and libX11 writes them into a window's WM_NAME in the
// locale's encoding: a title such as "检查结果  Findings" would otherwise
// reach any client that reads WM_NAME as Latin-1 garbage. Call it before the
// application object is made, so that Qt finds a UTF-8 locale in the
// environment (Qt 6.8 then prints no warning of its own), and again after
// (Qt 6.4 calls setlocale(LC_ALL, "") in its constructor, which LC_ALL=C in
// the environment turns back to ASCII) before the first window. Only
// LC_CTYPE changes: numbers, dates and messages keep the user's locale.
void UseUtf8Characters();

}  // namespace pimask::app
