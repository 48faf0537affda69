/*
 * Measures and places the children of an object in a row, a column or a grid. The base class
 * collects the children that take part and deals with the padding; the subclasses supply `Measure`
 * for the size of the content and `Place` for the rectangles in a given area, which `Arrange`
 * stores in the children. Lines lengthen or shorten children to fit, while grids derive everything
 * from a column count.
 */
#include "engine/ui/layout.h"

#include "engine/engine.h"
#include "engine/ui/arranger.h"

namespace vorrak {

void Layout::Describe(Type<Layout>& type) {
  type.Field("padding", &Layout::padding).Field("align", &Layout::align);
}

std::optional<Vec2> Layout::ContentSize(std::optional<float> width) const {
  // Children are measured at the width inside the padding, which is added back to the result.
  if (width) *width -= padding.Total().x;
  return Measure(Children(), width) + padding.Total();
}

void Layout::Arrange(const Rect& area) const {
  const std::vector<RectTransform*> items = Children();
  const std::vector<Rect> places = Place(items, padding.Shrink(area));
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->placed = places[i];
}

void Layout::Awake() {
  Widget::Awake();
  GetRect().layout = this;
}

std::vector<RectTransform*> Layout::Children() const {
  std::vector<RectTransform*> items;
  for (int i = 0; i < Host().ChildCount(); ++i) {
    const GameObject& child = Host().Child(i);
    // Null for an inactive child, which then takes neither room nor spacing.
    RectTransform* item = child.IsActiveSelf() ? Arranger::RectOn(child) : nullptr;
    if (item && !item->ignoreLayout) items.push_back(item);
  }
  return items;
}

void LineLayout::Describe(Type<LineLayout>& type) {
  type.Base<Layout>().Field("spacing", &LineLayout::spacing);
}

Vec2 LineLayout::Measure(Items items, std::optional<float> width) const {
  const std::vector<Vec2> sizes = Sizes(items, width);
  Vec2 total;
  total[axis] = Length(sizes);
  for (Vec2 size : sizes) total[1 - axis] = std::max(total[1 - axis], size[1 - axis]);
  return total;
}

std::vector<Rect> LineLayout::Place(Items items, const Rect& area) const {
  const Vec2 room = area.Size();
  const Vec2 gather = align.Center();
  const int across = 1 - axis;
  std::vector<Vec2> sizes = Sizes(items, room.x);
  // For a row `Sizes` has already shared out the width. The height of a column is known only here.
  if (axis == 1) ShareOut(items, sizes, room.y);

  const float length = Length(sizes);
  // A `gather` of 0 puts the line at the low end and 1 at the high end. For a line that is too
  // long the difference is negative, and it sticks out at the opposite end.
  const float start = area.min[axis] + (room[axis] - length) * gather[axis];
  std::vector<Rect> places;
  float passed = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Vec2 size = sizes[i];
    if (items[i]->size[across] == 0 && items[i]->fit == Fit::None) size[across] = room[across];
    Vec2 corner;
    // Since y is up, a column fills from its top edge downwards. With a start of 0, children 40
    // and 44 high and a spacing of 16, the length is 100 and the corners are at 60 and 0.
    corner[axis] = axis == 0 ? start + passed : start + length - passed - size.y;
    corner[across] = area.min[across] + (room[across] - size[across]) * gather[across];
    places.push_back({corner, corner + size});
    passed += size[axis] + spacing;
  }
  return places;
}

std::vector<Vec2> LineLayout::Sizes(Items items, std::optional<float> width) const {
  std::vector<Vec2> sizes;
  for (const RectTransform* item : items) {
    // Such a child gets the whole width of the column in `Place`, so its height has to be measured
    // at that width.
    const bool spans = axis == 1 && item->size.x == 0 && item->fit == Fit::None;
    sizes.push_back(Arranger::Measure(*item, spans ? width : std::nullopt));
  }
  if (axis == 1 || !width) return sizes;

  // In a row the widths come first, since the heights of texts depend on them.
  const std::vector<Vec2> wanted = sizes;
  ShareOut(items, sizes, *width);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Measured again only where sharing changed the width, as the height may change with it.
    if (sizes[i].x != wanted[i].x) sizes[i] = Arranger::Measure(*items[i], sizes[i].x);
  }
  return sizes;
}

float LineLayout::Length(std::span<const Vec2> sizes) const {
  // The empty case stands apart because the unsigned size minus one would wrap around.
  float length = sizes.empty() ? 0 : spacing * static_cast<float>(sizes.size() - 1);
  for (Vec2 size : sizes) length += size[axis];
  return length;
}

void LineLayout::ShareOut(Items items, std::span<Vec2> sizes, float length) const {
  float shares = 0;
  float yielding = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A growing child starts from its authored size and not from its content. Two with a size of 0
    // and equal `grow` thus end up equally long when there is room to spare.
    if (items[i]->grow > 0) sizes[i][axis] = items[i]->size[axis];
    shares += items[i]->grow;
    if (items[i]->size[axis] == 0) yielding += sizes[i][axis];
  }
  const float spare = length - Length(sizes);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (spare > 0 && shares > 0) {
      // A spare 90 between children that grow by 1 and 2 adds 30 and 60.
      sizes[i][axis] += spare * items[i]->grow / shares;
    } else if (spare < 0 && yielding > 0 && items[i]->size[axis] == 0) {
      // Those without a size shrink in proportion: if they take 200 together and 50 is lacking,
      // each keeps 0.75 of its length. At the floor of 0 the line may still be too long.
      sizes[i][axis] *= std::max(0.0f, 1 + spare / yielding);
    }
  }
}

VORRAK_TYPE(RowLayout);

void RowLayout::Describe(Type<RowLayout>& type) {
  type.Base<LineLayout>();
}

VORRAK_TYPE(ColumnLayout);

void ColumnLayout::Describe(Type<ColumnLayout>& type) {
  type.Base<LineLayout>();
}

VORRAK_TYPE(GridLayout);

void GridLayout::Describe(Type<GridLayout>& type) {
  type.Base<Layout>()
      .Field("cell", &GridLayout::cell)
      .Field("spacing", &GridLayout::spacing)
      .Field("columns", &GridLayout::columns)
      .Field("spread", &GridLayout::spread);
}

Vec2 GridLayout::Measure(Items items, std::optional<float> width) const {
  // With no items the formula below would give a height of minus one spacing.
  if (items.empty()) return {};
  const int count = static_cast<int>(items.size());
  const int perRow = ColumnCount(count, width);
  // Rows are rounded up: 7 items at 3 per row make (7 + 2) / 3 = 3. Each cell is counted with a
  // gap, and the surplus one is taken off.
  return Vec2(perRow, (count + perRow - 1) / perRow) * (cell + spacing) - spacing;
}

std::vector<Rect> GridLayout::Place(Items items, const Rect& area) const {
  const int count = static_cast<int>(items.size());
  const int perRow = ColumnCount(count, area.Size().x);
  Vec2 size = cell;
  Vec2 gap = spacing;
  Vec2 total = Measure(items, area.Size().x);
  if (size.x == 0) {
    total.x = area.Size().x;
    // Three columns in a width of 632 with a spacing of 16 become 648 / 3 - 16 = 200 wide.
    size.x = (total.x + spacing.x) / static_cast<float>(perRow) - spacing.x;
  } else if (spread && perRow > 1 && count >= perRow && total.x < area.Size().x) {
    total.x = area.Size().x;
    // Three cells of 200 in a width of 700 leave (700 - 600) / 2 = 50 for each gap.
    gap.x = (total.x - size.x * static_cast<float>(perRow)) / static_cast<float>(perRow - 1);
  }
  const Vec2 topLeft = area.min + (area.Size() - total) * align.Center() + Vec2(0, total.y);
  std::vector<Rect> places;
  for (int i = 0; i < count; ++i) {
    // Rows count downwards from the top, and the cell height comes off because `corner` is the
    // lower left one.
    const Vec2 corner = topLeft + Vec2(i % perRow, -(i / perRow)) * (size + gap) - Vec2(0, size.y);
    places.push_back({corner, corner + size});
  }
  return places;
}

int GridLayout::ColumnCount(int itemCount, std::optional<float> width) const {
  if (columns > 0) return columns;
  // So that a width made for a whole number of cells takes them all.
  constexpr float kSlack = 0.1f;
  // One spacing is added because n cells have n - 1 gaps: for cells of 200 and a spacing of 16,
  // 632 gives 648.1 / 216, so 3. A width too small for one cell still gets one column.
  return std::max(1, width ? Truncate((*width + spacing.x + kSlack) / (cell.x + spacing.x)) : itemCount);
}

}  // namespace vorrak
