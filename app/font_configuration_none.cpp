// Systems whose fonts Qt finds without fontconfig.
#include "app/font_configuration.h"

namespace pimask::app {

void LoadFontConfiguration() {}

}  // namespace pimask::app
