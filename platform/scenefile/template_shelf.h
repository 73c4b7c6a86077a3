#pragma once

// Where templates come from while one scene loads: the scene file's own "templates" section, and the files
// "templates/<Name>.json" of the scenes folder, each read once per load.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/scenefile/json_value.h"

namespace engine::scenefile {

struct TemplateDefinition {
    const JsonValue* definition = nullptr;   // the object definition
    const JsonDocument* document = nullptr;  // the file it is written in
};

class TemplateShelf {
  public:
    // `inlineTemplates` is the scene file's "templates" object (or null); `scenesDir` empty: no files.
    TemplateShelf(const JsonDocument& scene, const JsonValue* inlineTemplates,
                  std::filesystem::path scenesDir, std::string scenesDisplay);

    // The template of that name; an empty definition with the reason in `error` when there is none, it is
    // defined twice, or its file does not read.
    TemplateDefinition find(const std::string& name, std::string& error);

  private:
    const JsonDocument& scene_;
    const JsonValue* inline_;
    std::filesystem::path scenesDir_;
    std::string scenesDisplay_;
    // Template files read so far, by name; null for a name that has no file.
    std::map<std::string, std::unique_ptr<const JsonDocument>, std::less<>> files_;
};

// Template names are file names too: letters, digits, '_' and '-'. The reason, or empty.
std::string checkTemplateName(const std::string& name);

}  // namespace engine::scenefile
