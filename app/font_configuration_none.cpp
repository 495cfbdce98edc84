// Systems whose fonts Qt finds without fontconfig.
#include "app/font_configuration.h"

namespace pimask::app {

FontConfigurationLoad::FontConfigurationLoad() = default;

FontConfigurationLoad::~FontConfigurationLoad() = default;

void FontConfigurationLoad::Wait() {}

}  // namespace pimask::app
