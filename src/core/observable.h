// Values that tell their subscribers when they change.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/log.h"
#include "engine/event.h"

namespace vorrak {

// A list that raises an event after every change. An index out of range throws and raises nothing.
template <class T>
class ObservedList {
 public:
  ObservedList() = default;
  explicit ObservedList(std::vector<T> items) : items(std::move(items)) {}

  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  const T& operator[](std::size_t index) const { return items.at(index); }

  void Set(std::size_t index, T item) {
    items.at(index) = std::move(item);
    Changed.Raise(static_cast<int>(index));
  }
  void Add(T item) { Insert(size(), std::move(item)); }
  void AddRange(std::span<const T> added) { InsertRange(size(), added); }
  void Insert(std::size_t index, T item) {
    items.insert(At(index), std::move(item));
    Updated.Raise();
  }
  void InsertRange(std::size_t index, std::span<const T> added) {
    items.insert(At(index), added.begin(), added.end());
    Updated.Raise();
  }
  // Removes the first equal item.
  void Remove(const T& item) {
    if (const auto found = std::ranges::find(items, item); found != items.end()) items.erase(found);
    Updated.Raise();
  }
  void RemoveRange(std::size_t index, std::size_t count) {
    items.erase(At(index), At(index + count));
    Updated.Raise();
  }
  template <class Predicate>
  void RemoveAll(Predicate match) {
    std::erase_if(items, match);
    Updated.Raise();
  }
  void Clear() { RemoveRange(0, size()); }

  // After every operation but Set, even one that changed nothing.
  Event<> Updated;
  // After Set, with its index.
  Event<int> Changed;

 private:
  auto At(std::size_t index) {
    if (index > items.size()) throw std::out_of_range("ObservedList: index out of range");
    return items.begin() + static_cast<std::ptrdiff_t>(index);
  }

  std::vector<T> items;
};

// Anything that announces a change of its value.
struct IFieldChangeNotifier {
  Event<> FieldChanged;
};

// A value that raises FieldChanged once a different one has been stored.
template <class T>
class FieldNotifier : public IFieldChangeNotifier {
 public:
  const T& Get() const { return value; }
  void Set(T newValue) {
    if (value == newValue) return;
    value = std::move(newValue);
    FieldChanged.Raise();
  }

 private:
  T value{};
};

// Merges the events of several notifiers into one. Null entries are skipped.
class FieldsSubscriber : public Object {
 public:
  FieldsSubscriber(std::initializer_list<IFieldChangeNotifier*> fields) {
    for (IFieldChangeNotifier* field : fields) {
      if (field) field->FieldChanged.Add(*this, &FieldsSubscriber::OnFieldChanged);
    }
  }

  Event<> FieldChanged;

 private:
  void OnFieldChanged() {
    Log::Message("Field changed!");
    FieldChanged.Raise();
  }
};

}  // namespace vorrak
