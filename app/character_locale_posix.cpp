#include "app/character_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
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
    // The locale the environment names, as Qt takes it.
    std::setlocale(LC_ALL, "");
    if (CharactersAreUtf8()) {
        return;
    }
    // glibc has C.UTF-8 built in from 2.35 on (Debian 12 and 13); the others
    // are where a system has only the usual generated locales.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr && CharactersAreUtf8()) {
            // Qt takes the locale from the environment again as it starts:
            // there it then finds the same character type, and Qt 6.8 has
            // no switch of its own to warn of. LC_ALL, where set, wins over
            // it, and the call after the start switches again.
            const char* all = std::getenv("LC_ALL");
            if (all == nullptr || *all == '\0') {
                setenv("LC_CTYPE", name, 1);
            }
            return;
        }
    }
}

}  // namespace pimask::app
