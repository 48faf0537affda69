/*
 * Turns editor marks into field metadata and back, and selects a type's fields by those marks.
 * Hint() writes an EditorField as a Value map and Of() reads it back, so the two must agree on
 * keys and defaults. The Find functions share one walk over a type and its bases, and
 * PassesRequirements reads the marked fields of one instance.
 */
#include "engine/editor_fields.h"

#include <algorithm>
#include <functional>

#include "engine/data/value.h"

namespace vorrak {
namespace {

// Indexed by Kind in both Hint() and Of(), so the order must match the enum: Toggle is 2, and so
// is "toggle".
constexpr std::string_view kKindNames[] = {"field", "group", "toggle"};

void EachField(const TypeInfo& type, const std::function<void(const FieldInfo&)>& visit) {
  // Bases first, as they come first in an instance.
  if (type.base) EachField(*type.base, visit);
  for (const FieldInfo& field : type.fields) visit(field);
}

// The pointers lead into the types' own field lists, so they hold only while those lists stay
// unchanged.
std::vector<const FieldInfo*> FieldsWhere(const TypeInfo& type,
                                          const std::function<bool(const FieldInfo&)>& keep) {
  std::vector<const FieldInfo*> found;
  EachField(type, [&](const FieldInfo& field) {
    if (keep(field)) found.push_back(&field);
  });
  return found;
}

std::string TextAt(const Value& hint, std::string_view key) {
  const Value* text = hint.Find(key);
  return text ? text->AsString() : "";
}

// Leaves empty text out, which TextAt() reads back as empty again.
void SetText(Value& hint, std::string_view key, const std::string& text) {
  if (!text.empty()) hint.Set(key, text);
}

}  // namespace

std::optional<EditorField> EditorField::Of(const FieldInfo& field) {
  const Value* hint = field.metadata.Find(kEditorField);
  if (!hint) return std::nullopt;
  EditorField editor{.label = TextAt(*hint, "label"),
                     .id = TextAt(*hint, "id"),
                     .prefix = TextAt(*hint, "prefix"),
                     .suffix = TextAt(*hint, "suffix"),
                     .tooltip = TextAt(*hint, "tooltip"),
                     .trueLabel = TextAt(*hint, "trueLabel"),
                     .falseLabel = TextAt(*hint, "falseLabel")};
  if (const Value* width = hint->Find("fieldWidth")) {
    // An unknown width name falls back to Normal instead of failing.
    editor.fieldWidth = ParseEnum<FieldWidth>(width->AsString()).value_or(FieldWidth::Normal);
  }
  if (const Value* isInline = hint->Find("inline")) editor.isInline = isInline->AsBool();
  const std::string kind = TextAt(*hint, "kind");
  for (std::size_t i = 0; i < std::size(kKindNames); ++i) {
    // A missing or unknown kind matches no name and leaves the default, Field.
    if (kind == kKindNames[i]) editor.kind = static_cast<Kind>(i);
  }
  return editor;
}

Value EditorField::Hint() const {
  Value hint = Value::Map();
  hint.Set("label", label);
  hint.Set("kind", kKindNames[static_cast<std::size_t>(kind)]);
  SetText(hint, "id", id);
  SetText(hint, "prefix", prefix);
  SetText(hint, "suffix", suffix);
  SetText(hint, "tooltip", tooltip);
  // Default values are left out, as Of() starts from the same ones.
  if (fieldWidth != FieldWidth::Normal) hint.Set("fieldWidth", EnumName(fieldWidth));
  if (isInline) hint.Set("inline", true);
  SetText(hint, "trueLabel", trueLabel);
  SetText(hint, "falseLabel", falseLabel);
  return hint;
}

std::vector<const FieldInfo*> FindEditorFields(const TypeInfo& type) {
  return FieldsWhere(type, [](const FieldInfo& field) {
    return field.metadata.Find(kEditorField) || field.metadata.Find(kNonEditorField);
  });
}

std::vector<const FieldInfo*> FindEditorDataFields(const TypeInfo& type) {
  return FieldsWhere(type, [](const FieldInfo& field) { return !field.metadata.Find(kNonEditorField); });
}

std::vector<const FieldInfo*> FindRequirementFields(const TypeInfo& type) {
  return FieldsWhere(type, [](const FieldInfo& field) { return field.metadata.Find(kEditorRequirementFor); });
}

bool PassesRequirements(const TypeInfo& type, void* instance, std::string_view fieldName) {
  return PassesRequirements(type, instance, fieldName, FindRequirementFields(type));
}

bool PassesRequirements(const TypeInfo& type, void* instance, std::string_view fieldName,
                        const std::vector<const FieldInfo*>& requirements) {
  // Requirements for other fields count as passed, so a field with none passes. With two on
  // "range", one true and one false, it fails.
  return std::ranges::all_of(requirements, [&](const FieldInfo* requirement) {
    if (requirement->metadata.At(kEditorRequirementFor).AsString() != fieldName) return true;
    // The field may come from a base, so it is read through the instance that FindField gives with
    // it. One that is not found blocks nothing.
    const Bound<FieldInfo> bound = type.FindField(requirement->name, instance);
    return !bound || bound.info->ops->write(bound.info->In(bound.instance)).AsBool();
  });
}

std::vector<std::unique_ptr<Object>> MakeEachDerivedType(const TypeInfo& base) {
  std::vector<const TypeInfo*> derived;
  for (const TypeInfo* type : TypeInfo::All()) {
    if (type != &base && type->create && type->Extends(base)) derived.push_back(type);
  }
  // Sorted before making, so the result does not depend on the order of registration.
  std::ranges::sort(derived, {}, &TypeInfo::Name);
  std::vector<std::unique_ptr<Object>> made;
  for (const TypeInfo* type : derived) made.push_back(type->create());
  return made;
}

}  // namespace vorrak
