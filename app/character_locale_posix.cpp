#include "app/character_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace pimask::app {

namespace {

bool CharactersAreUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

void UseUtf8Characters() {
    if (CharactersAreUtf8()) {
        return;
    }
    // glibc has C.UTF-8 built in from 2.35 on (Debian 12 and 13); the others
    // are where a system has only the usual generated locales.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr && CharactersAreUtf8()) {
            return;
        }
    }
}

}  // namespace pimask::app
