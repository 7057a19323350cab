/*
 * Keeps an edited draft beside the last configuration the loader accepted, and moves a value from
 * one to the other only when the whole file still parses with it. A setter writes the draft and
 * calls Edited, which builds a candidate text and either replaces the applied configuration and
 * its text together or records an error under the field's name. Load replaces both sides at once,
 * and saving writes the applied text only while no error is recorded. A change of the revision
 * number tells the lab that there is something new to grow.
 */
#include "app/tools/TreeConfigEditor.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/data/TreeConfigWriter.h"
#include "platform/io/Files.h"

namespace app {

namespace {

// Read as the game's loader reads it: whole, and no more than a configuration file can be.
std::string ReadText(const std::string& file) {
    return ReadDataFile(file, kMaxConfigFileBytes, "plant configuration");
}

// "<file>: /Leaf/leafColorTime: expected a number above 0, found 0" -> the part after the path.
std::string MessageAfterPath(const std::string& message, const std::string& file) {
    // rfind with start 0 can match only at the beginning, so it serves as a prefix test; the 2
    // skips the colon and space. A message without the file prefix is searched from its own start.
    std::string rest = message.rfind(file + ": ", 0) == 0 ? message.substr(file.size() + 2) : message;
    const size_t colon = rest.find(": ");
    return colon == std::string::npos ? rest : rest.substr(colon + 2);
}

// The JSON path a loader message names, or "".
std::string PathOf(const std::string& message, const std::string& file) {
    if (message.rfind(file + ": ", 0) != 0) return "";
    const std::string rest = message.substr(file.size() + 2);
    return rest.substr(0, rest.find(": "));
}

}  // namespace

// Reading and parsing come first because both can throw; no member has been touched by then, so
// the editor keeps its old state.
void TreeConfigEditor::Load(const std::string& file) {
    const std::string text = ReadText(file);
    LoadedTreeConfig loaded = ParseTreeConfig(text, file);
    // The draft is copied out before loaded is moved from on the way to applied_.
    draft_ = *loaded.config;
    draftTemplates_ = loaded.templates;
    applied_ = std::move(loaded);
    appliedText_ = text;
    errors_.clear();
    unsaved_ = false;
    ++revision_;
    loadPath_ = file;
    status_ = "loaded " + file;
}

const ConfigField& TreeConfigEditor::Require(const std::string& name, ConfigFieldKind kind) const {
    const ConfigField* field = FindConfigField(name);
    if (field == nullptr) throw std::invalid_argument("no configuration field \"" + name + "\"");
    if (field->kind != kind)
        throw std::invalid_argument("configuration field \"" + name + "\" is of another kind");
    return *field;
}

bool TreeConfigEditor::SetNumber(const std::string& name, float value) {
    const ConfigField& field = Require(name, ConfigFieldKind::Number);
    // The draft takes the value before it is checked, so a refused number stays visible in its
    // field for the designer to correct.
    draft_.*field.number = value;
    return Edited(field);
}

bool TreeConfigEditor::SetRange(const std::string& name, platform::Vector2 value) {
    const ConfigField& field = Require(name, ConfigFieldKind::Range);
    draft_.*field.range = value;
    return Edited(field);
}

bool TreeConfigEditor::SetCurve(const std::string& name, const platform::Curve& value) {
    const ConfigField& field = Require(name, ConfigFieldKind::Curve);
    draft_.*field.curve = value;
    return Edited(field);
}

bool TreeConfigEditor::SetGradient(const std::string& name, const platform::Gradient& value) {
    const ConfigField& field = Require(name, ConfigFieldKind::Gradient);
    draft_.*field.gradient = value;
    return Edited(field);
}

bool TreeConfigEditor::SetTemplate(const std::string& name, const std::string& templateName) {
    const ConfigField& field = Require(name, ConfigFieldKind::Template);
    draftTemplates_.*field.templateName = templateName;
    return Edited(field);
}

// Returns true when the loader accepts the edit, including one that changes nothing. On refusal
// the applied configuration, its text and the revision all stay as they were.
bool TreeConfigEditor::Edited(const ConfigField& field) {
    // The applied configuration with this one field taken from the draft, through the loader.
    TreeConfigData candidate = *applied_.config;
    TemplateChoice candidateTemplates = applied_.templates;
    CopyField(field, draft_, draftTemplates_, candidate, candidateTemplates);
    const std::string text = WriteTreeConfig(appliedText_, candidate, candidateTemplates);
    try {
        LoadedTreeConfig read = ParseTreeConfig(text, applied_.file);
        // The error goes even when the value equals the applied one: typing 0 into a field that
        // needs more, then the old number again, clears the message without moving the revision or
        // regrowing the plant.
        errors_.erase(field.name);
        if (SameFieldValue(field, *read.config, read.templates, *applied_.config, applied_.templates))
            return true;
        // Configuration and text change together, since the next edit is written into this text
        // and Save writes it out.
        applied_ = std::move(read);
        appliedText_ = text;
        unsaved_ = true;
        ++revision_;
        return true;
    } catch (const ConfigError& error) {
        const ConfigField* named = ConfigFieldOfPath(PathOf(error.what(), applied_.file));
        // A message about another field (a trunk template along the wrong path, say) still
        // belongs to this edit: it is what made the file fail.
        std::string message = MessageAfterPath(error.what(), applied_.file);
        // The other field's name is put in front, because the message appears under the edited
        // field and would otherwise seem to be about that one.
        if (named != nullptr && named != &field) message = std::string(named->name) + ": " + message;
        errors_[field.name] = message;
        return false;
    }
}

std::optional<std::string> TreeConfigEditor::FieldError(const std::string& name) const {
    const auto found = errors_.find(name);
    if (found == errors_.end()) return std::nullopt;
    return found->second;
}

std::string TreeConfigEditor::AppliedText() const { return appliedText_; }

LoadedTreeConfig TreeConfigEditor::Applied() const {
    LoadedTreeConfig copy = applied_;
    // Copying the struct shares the configuration object, so a fresh one is made; otherwise a
    // plant consuming it would alter the editor's applied values.
    copy.config = std::make_shared<TreeConfigData>(*applied_.config);
    return copy;
}

bool TreeConfigEditor::Save(std::string& error) { return SaveAs(applied_.file, error); }

bool TreeConfigEditor::SaveAs(const std::string& file, std::string& error) {
    // One refused field blocks the whole save, although the applied text does not contain its
    // value. The first error shown is the first by field name, as the map is sorted.
    if (!errors_.empty()) {
        error = "not saved: " + std::to_string(errors_.size()) +
                " field(s) hold an invalid edit (first: " + errors_.begin()->first + ": " +
                errors_.begin()->second + ")";
        status_ = error;
        return false;
    }
    const std::vector<uint8_t> bytes(appliedText_.begin(), appliedText_.end());
    if (!platform::WriteFileAtomic(file, bytes, error)) {
        status_ = "not saved: " + error;
        return false;
    }
    // Only a finished write changes the file name, so after a failed SaveAs the next Save still
    // goes to the earlier file.
    applied_.file = file;
    unsaved_ = false;
    status_ = "saved " + file;
    return true;
}

}  // namespace app
