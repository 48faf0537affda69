// Marks for the fields that an editor shows, kept in a field's metadata by `Type::With`:
//   .Field("range", &Tower::range).With(kEditorField, EditorField{.label = "Range", .suffix = "m"}.Hint())
//   .Field("hasRange", &Tower::hasRange).With(kEditorRequirementFor, "range")
//   .Field("cache", &Tower::cache).With(kNonEditorField)
// The game itself never reads them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "engine/type_info.h"

namespace vorrak {

enum class FieldWidth { Normal, Short, Long };
VORRAK_ENUM(FieldWidth, Normal, Short, Long)

inline constexpr std::string_view kEditorField = "editorField";
// Left out of the editor's data fields.
inline constexpr std::string_view kNonEditorField = "nonEditorField";
// On a bool field: the field of that name passes its requirements only while this one is true.
inline constexpr std::string_view kEditorRequirementFor = "editorRequirementFor";

// How an editor shows a field.
struct EditorField {
  enum class Kind { Field, Group, Toggle };

  // Nothing for a field without the mark.
  static std::optional<EditorField> Of(const FieldInfo& field);
  Value Hint() const;

  std::string label;
  std::string id;
  std::string prefix;
  std::string suffix;
  std::string tooltip;
  FieldWidth fieldWidth = FieldWidth::Normal;
  bool isInline = false;
  // A group heads the fields after it; a toggle names each of its two states.
  Kind kind = Kind::Field;
  std::string trueLabel;
  std::string falseLabel;
};

// The fields of the type and of its bases that carry an editor mark, the non-editor mark included.
std::vector<const FieldInfo*> FindEditorFields(const TypeInfo& type);
// The fields of the type and of its bases, except those marked as no editor field.
std::vector<const FieldInfo*> FindEditorDataFields(const TypeInfo& type);
// The bool fields of the type and of its bases that are requirements of another field.
std::vector<const FieldInfo*> FindRequirementFields(const TypeInfo& type);

// False when a requirement for `fieldName` is false in `instance`. A requirement naming no field
// changes nothing.
bool PassesRequirements(const TypeInfo& type, void* instance, std::string_view fieldName);
bool PassesRequirements(const TypeInfo& type, void* instance, std::string_view fieldName,
                        const std::vector<const FieldInfo*>& requirements);

// One new object of every registered type that can be made and derives from `base`, by type name.
std::vector<std::unique_ptr<Object>> MakeEachDerivedType(const TypeInfo& base);

}  // namespace vorrak
