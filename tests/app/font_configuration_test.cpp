#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace pimask::app {
namespace {

// The configuration files a configuration has read (enabled), and those it
// has only parsed for fontconfig's tools to list (the templates).
struct ConfigurationFiles {
    std::set<std::string> read;
    std::set<std::string> parsedOnly;
};

ConfigurationFiles FilesOf(FcConfig* config) {
    ConfigurationFiles files;
    FcConfigFileInfoIter iter;
    FcConfigFileInfoIterInit(config, &iter);
    for (bool more = true; more; more = FcConfigFileInfoIterNext(config, &iter) == FcTrue) {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &iter, &name, &description, &enabled) == FcFalse) {
            break;
        }
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): FcChar8 is UTF-8
        std::string file(reinterpret_cast<const char*>(name));
        (enabled == FcTrue ? files.read : files.parsedOnly).insert(std::move(file));
        FcStrFree(name);
        FcStrFree(description);
    }
    return files;
}

int FontCount(FcConfig* config) {
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    return fonts == nullptr ? 0 : fonts->nfont;
}

// The loaded configuration is the one fontconfig's own start makes, files,
// fonts and all, only without the templates parsed beside it.
TEST(FontConfigurationTest, IsFontconfigsOwnWithoutTheTemplates) {
    {
        FontConfigurationLoad load;
        load.Wait();
    }
    FcConfig* own = FcInitLoadConfigAndFonts();
    ASSERT_NE(own, nullptr);
    const ConfigurationFiles usual = FilesOf(own);
    ASSERT_FALSE(usual.parsedOnly.empty())
        << "this system's fontconfig has no templates, so leaving them out cannot be seen";

    FcConfig* loaded = FcConfigReference(nullptr);  // the current one, made by the load
    ASSERT_NE(loaded, nullptr);
    const ConfigurationFiles files = FilesOf(loaded);
    EXPECT_EQ(files.read, usual.read);
    EXPECT_TRUE(files.parsedOnly.empty());
    EXPECT_GT(FontCount(loaded), 0);
    EXPECT_EQ(FontCount(loaded), FontCount(own));
    FcConfigDestroy(loaded);
    FcConfigDestroy(own);
}

}  // namespace
}  // namespace pimask::app
