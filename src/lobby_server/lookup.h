#pragma once

namespace vorrak {

// The pointer that an index holds under that key, or an empty one.
template <class Index>
typename Index::mapped_type Lookup(const Index& index, const typename Index::key_type& key) {
  const auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace vorrak
