/*
 * Describes three small component types and checks what an editor can learn from the descriptions:
 * which fields to show and with which hints, which of them a requirement holds back, and which
 * types derive from a base. Hints are attached in Describe and read back from the type alone,
 * while requirements are judged by the values in a live object.
 */
#include "engine/editor_fields.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MarkedBase : public Component {
 public:
  static void Describe(Type<MarkedBase>& type) {
    type.Field("title", &MarkedBase::title).With(kEditorField, EditorField{.label = "Title"}.Hint());
  }
  std::string title;
};

class MarkedTower : public MarkedBase {
 public:
  // Each With applies to the Field named just before it, so a line moved in this chain gives its
  // hint to another field.
  static void Describe(Type<MarkedTower>& type) {
    type.Base<MarkedBase>()
        .Field("range", &MarkedTower::range)
        .With(kEditorField, EditorField{.label = "Range",
                                        .id = "rng",
                                        .prefix = "~",
                                        .suffix = "m",
                                        .tooltip = "How far it shoots",
                                        .fieldWidth = FieldWidth::Short,
                                        .isInline = true}
                                .Hint())
        .Field("stats", &MarkedTower::stats)
        .With(kEditorField, EditorField{.label = "Stats", .kind = EditorField::Kind::Group}.Hint())
        .Field("armed", &MarkedTower::armed)
        .With(kEditorField,
              EditorField{
                  .label = "Armed", .kind = EditorField::Kind::Toggle, .trueLabel = "Yes", .falseLabel = "No"}
                  .Hint())
        .Field("cache", &MarkedTower::cache)
        .With(kNonEditorField)
        .Field("plain", &MarkedTower::plain)
        .Field("hasRange", &MarkedTower::hasRange)
        .With(kEditorRequirementFor, "range")
        .Field("isRanged", &MarkedTower::isRanged)
        .With(kEditorRequirementFor, "range")
        .Field("hasGhost", &MarkedTower::hasGhost)
        .With(kEditorRequirementFor, "ghost");
  }
  float range = 0;
  int stats = 0;
  bool armed = false;
  // FindEditorFields lists it for its mark, while FindEditorDataFields leaves it out. The unmarked
  // field plain fares the other way round.
  int cache = 0;
  int plain = 0;
  // This and isRanged both guard range, so either one being false holds range back.
  bool hasRange = true;
  bool isRanged = true;
  // Guards a name that no field here has, and stays false throughout.
  bool hasGhost = false;
};

// Adds no fields, so whatever is found for it came up through two levels of bases.
class MarkedSpire : public MarkedTower {
 public:
  static void Describe(Type<MarkedSpire>& type) { type.Base<MarkedTower>(); }
};

VORRAK_TYPE(MarkedBase);
VORRAK_TYPE(MarkedTower);
VORRAK_TYPE(MarkedSpire);

// The views borrow the names in the field descriptions, so the list passed in may be a temporary.
std::vector<std::string_view> Names(const std::vector<const FieldInfo*>& fields) {
  std::vector<std::string_view> names;
  for (const FieldInfo* field : fields) names.push_back(field->name);
  return names;
}

TEST(EditorFields, AreFoundWithTheirHintsInBasesToo) {
  const TypeInfo& tower = TypeOf<MarkedTower>();
  // Fields of the base come first, then the type's own in the order they are described.
  EXPECT_THAT(Names(FindEditorFields(tower)), ElementsAre("title", "range", "stats", "armed", "cache"));
  EXPECT_THAT(Names(FindEditorFields(TypeOf<MarkedSpire>())),
              ElementsAre("title", "range", "stats", "armed", "cache"));

  const EditorField range = *EditorField::Of(*tower.FindField("range", nullptr).info);
  EXPECT_EQ(range.label, "Range");
  EXPECT_EQ(range.id, "rng");
  EXPECT_EQ(range.prefix, "~");
  EXPECT_EQ(range.suffix, "m");
  EXPECT_EQ(range.tooltip, "How far it shoots");
  EXPECT_EQ(range.fieldWidth, FieldWidth::Short);
  EXPECT_TRUE(range.isInline);
  EXPECT_EQ(EditorField::Of(*tower.FindField("stats", nullptr).info)->kind, EditorField::Kind::Group);
  const EditorField armed = *EditorField::Of(*tower.FindField("armed", nullptr).info);
  EXPECT_EQ(armed.kind, EditorField::Kind::Toggle);
  EXPECT_EQ(armed.trueLabel, "Yes");
  EXPECT_EQ(armed.falseLabel, "No");
  // A field without a hint gives an empty result, so the dereferences above are only right for
  // fields that carry one.
  EXPECT_FALSE(EditorField::Of(*tower.FindField("plain", nullptr).info));
}

TEST(EditorFields, DataFieldsLeaveOutThoseMarkedAsNoEditorField) {
  EXPECT_THAT(Names(FindEditorDataFields(TypeOf<MarkedTower>())),
              ElementsAre("title", "range", "stats", "armed", "plain", "hasRange", "isRanged", "hasGhost"));
}

TEST(EditorFields, AFieldPassesOnlyWhileEachOfItsRequirementsHolds) {
  TestWorld world;
  MarkedSpire& spire = *world.Build("MarkedSpire: {}").GetComponent<MarkedSpire>();
  const TypeInfo& type = *TypeInfo::Of(spire);
  // Type and instance both come from spire, so the changes made to its members below are what the
  // next check reads.
  void* instance = TypeInfo::InstanceOf(spire);
  EXPECT_THAT(Names(FindRequirementFields(type)), ElementsAre("hasRange", "isRanged", "hasGhost"));
  EXPECT_TRUE(PassesRequirements(type, instance, "range"));
  spire.isRanged = false;
  EXPECT_FALSE(PassesRequirements(type, instance, "range"));
  spire.isRanged = true;
  spire.hasRange = false;
  // The requirement fields can also be found beforehand and passed in, with the same answer.
  EXPECT_FALSE(PassesRequirements(type, instance, "range", FindRequirementFields(type)));
  // The false requirement for a field that does not exist holds back no other.
  EXPECT_TRUE(PassesRequirements(type, instance, "stats"));
  EXPECT_TRUE(PassesRequirements(type, instance, "title"));
  // The search goes up into bases and not down: what MarkedTower requires does not count for
  // MarkedBase.
  EXPECT_THAT(FindRequirementFields(TypeOf<MarkedBase>()), IsEmpty());
}

TEST(EditorFields, OneObjectIsMadeOfEachDerivedTypeInNameOrder) {
  std::vector<std::string> made;
  for (const std::unique_ptr<Object>& object : MakeEachDerivedType(TypeOf<MarkedBase>())) {
    made.push_back(TypeName(*object));
  }
  // Sorted by name and not in the order the types are registered above. MarkedSpire counts
  // although it derives by way of MarkedTower, and MarkedBase itself is not made.
  EXPECT_THAT(made, ElementsAre("MarkedSpire", "MarkedTower"));
}

}  // namespace
}  // namespace vorrak
