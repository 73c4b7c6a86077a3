/*
 * Turns a template name into its definition, paired with the document it is written in. A look-up
 * checks the name, then consults both the scene's inline section and the templates folder, and
 * refuses a name that both define. Parsed files stay in a map owned by the shelf, so definitions
 * from files are valid only while the shelf lives; inline ones depend on the scene document, which
 * the shelf merely refers to.
 */
#include "platform/scenefile/template_shelf.h"

#include <system_error>

#include "platform/scenefile/scene_file_limits.h"
#include "platform/scenefile/text_file.h"

namespace engine::scenefile {

// Without '/' or '.', a name stays a single path component when it is joined to the templates
// folder.
std::string checkTemplateName(const std::string& name) {
    if (name.empty() || name.size() > 100) return "a template name has 1 to 100 characters";
    for (char ch : name) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '-';
        if (!plain) return "the template name \"" + name + "\" may hold only letters, digits, '_' and '-'";
    }
    return {};
}

TemplateShelf::TemplateShelf(const JsonDocument& scene, const JsonValue* inlineTemplates,
                             std::filesystem::path scenesDir, std::string scenesDisplay)
    : scene_(scene),
      inline_(inlineTemplates),
      scenesDir_(std::move(scenesDir)),
      scenesDisplay_(std::move(scenesDisplay)) {}

TemplateDefinition TemplateShelf::find(const std::string& name, std::string& error) {
    if (auto why = checkTemplateName(name); !why.empty()) {
        error = why;
        return {};
    }
    // Not returned at once: the folder must still be consulted to notice a second definition.
    const JsonValue* local = inline_ ? inline_->find(name) : nullptr;

    const JsonDocument* file = nullptr;
    std::string fileDisplay;
    if (!scenesDir_.empty()) {
        fileDisplay =
            (std::filesystem::path(scenesDisplay_) / "templates" / (name + ".json")).generic_string();
        // A null entry counts as a hit, so a name known to have no file does not go back to the
        // disk.
        auto cached = files_.find(name);
        if (cached == files_.end()) {
            const auto path = scenesDir_ / "templates" / (name + ".json");
            std::error_code ec;
            std::unique_ptr<const JsonDocument> doc;
            // With `ec` passed, a failed check does not throw but counts as no file.
            if (std::filesystem::exists(path, ec)) {
                if (files_.size() >= kMaxTemplateFiles) {
                    error = "more than " + std::to_string(kMaxTemplateFiles) + " template files in one scene";
                    return {};
                }
                TextFile text = readTextFile(path, fileDisplay);
                if (!text.ok()) {
                    error = text.error;
                    return {};
                }
                auto parsed = JsonDocument::parse(std::move(text.bytes), fileDisplay);
                if (auto* why = std::get_if<std::string>(&parsed)) {
                    error = *why;
                    return {};
                }
                doc = std::move(std::get<std::unique_ptr<const JsonDocument>>(parsed));
            }
            // Reached only with a parsed document or with null for an absent file; read and parse
            // errors return earlier and leave no entry.
            cached = files_.emplace(name, std::move(doc)).first;
        }
        file = cached->second.get();
    }

    if (local && file) {
        error = "the template \"" + name + "\" is defined both in " + scene_.displayName() + " and in " +
                fileDisplay;
        return {};
    }
    if (local) return {local, &scene_};
    if (file) return {&file->root(), file};
    error = "unknown template \"" + name + "\"";
    if (!scenesDir_.empty()) error += " (not in this file's \"templates\", and no " + fileDisplay + ")";
    return {};
}

}  // namespace engine::scenefile
