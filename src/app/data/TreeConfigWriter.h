#pragma once
// Writing the plant configuration back to its file, in the file's own layout.
//
// The writer starts from the text the configuration was loaded from and changes only the
// values that differ from it: every other byte (spacing, line breaks, the order of fields, the
// way numbers were written, the "Templates" group) stays as it was, so saving an unedited
// configuration gives back the same file and a diff of an edited one shows only what was
// edited. A changed number is written in its shortest exact form ("0.35", "200.0"); a curve or
// gradient whose keys were added or removed is written afresh in the house layout (one key a
// line), indented like the line it starts on.

#include <string>
#include <string_view>

#include "app/data/TemplateRecipes.h"
#include "plant/TreeConfigData.h"

namespace app {

// The text of `original` (a configuration file as read) with every field of the table
// (app/data/TreeConfigFields.h) set to its value in (config, templates). Throws ConfigError when
// `original` is not the JSON of a configuration (it must have been loaded before).
std::string WriteTreeConfig(std::string_view original, const Quarnwell::Orvanta::Data::TreeConfigData& config,
                            const TemplateChoice& templates);

// The shortest text of `value` that reads back as the same float, with ".0" on whole numbers
// ("0.35", "200.0", "1e-06").
std::string ConfigNumberText(float value);

}  // namespace app
