#pragma once

#include <span>
#include <vector>

#include "engine/ui/widget.h"

namespace vorrak {

// Places the active children of its object, in order, whatever their anchors and offsets.
class Layout : public Widget {
 public:
  static void Describe(Type<Layout>& type);

  std::optional<Vec2> ContentSize(std::optional<float> width) const final;
  void Arrange(const Rect& area) const;

  Insets padding;
  // Where the children gather when they leave room.
  RectAnchor align = RectAnchor::Point({0, 1});

 protected:
  using Items = std::span<RectTransform* const>;

 private:
  // Both are without the padding. The rectangles are in the order of the items.
  virtual Vec2 Measure(Items items, std::optional<float> width) const = 0;
  virtual std::vector<Rect> Place(Items items, const Rect& area) const = 0;

  void Awake() override;
  std::vector<RectTransform*> Children() const;
};

// A line of children. Each is as long as its `size`, or for 0 as its text or layout, plus its share by
// `grow`. One whose size across the line is 0 spans it. When the line is too short, those without a size give
// way.
class LineLayout : public Layout {
 public:
  static void Describe(Type<LineLayout>& type);

  float spacing = 16;

 protected:
  explicit LineLayout(int axis) : axis(axis) {}

 private:
  Vec2 Measure(Items items, std::optional<float> width) const override;
  std::vector<Rect> Place(Items items, const Rect& area) const override;
  std::vector<Vec2> Sizes(Items items, std::optional<float> width) const;
  float Length(std::span<const Vec2> sizes) const;
  void ShareOut(Items items, std::span<Vec2> sizes, float length) const;

  int axis;
};

// Left to right.
class RowLayout : public LineLayout {
 public:
  static void Describe(Type<RowLayout>& type);
  RowLayout() : LineLayout(0) { align = RectAnchor::Point({0, 0.5f}); }
};

// Top to bottom.
class ColumnLayout : public LineLayout {
 public:
  static void Describe(Type<ColumnLayout>& type);
  ColumnLayout() : LineLayout(1) { align = RectAnchor::Point({0.5f, 1}); }
};

// Equal cells in rows.
class GridLayout : public Layout {
 public:
  static void Describe(Type<GridLayout>& type);
  GridLayout() { align = RectAnchor::Point({0.5f, 1}); }

  // With `columns`, a width of 0 shares out the whole width.
  Vec2 cell{200};
  Vec2 spacing{16};
  // 0 for as many as fit.
  int columns = 0;
  // Widens the spacing between columns so that a full row spans the whole width.
  bool spread = false;

  // Without a width, all of `itemCount` in one row.
  int ColumnCount(int itemCount, std::optional<float> width) const;

 private:
  Vec2 Measure(Items items, std::optional<float> width) const override;
  std::vector<Rect> Place(Items items, const Rect& area) const override;
};

}  // namespace vorrak
