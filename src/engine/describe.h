// One declaration per type: `static void Describe(Type<T>& type)` lists its authored fields, the methods
// that data may call and its remote calls. Include this where `Describe` is defined; headers need only
// the forward declaration in object.h.
#pragma once

#include <boost/config/helper_macros.hpp>
#include <cmath>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/data/reader.h"

// Makes a component, asset, state behaviour or call listener known by name. Goes once in its source file.
#define VORRAK_TYPE(T) VORRAK_TYPE_AS(T, #T)
// Registers during the static initialization of the source file. BOOST_JOIN expands __LINE__
// before joining, so each line gets its own variable name. It passes the address of TypeOf<T> and
// does not call it.
#define VORRAK_TYPE_AS(T, name)                                      \
  [[maybe_unused]] static const bool BOOST_JOIN(kTypeAt, __LINE__) = \
      ::vorrak::TypeInfo::Register(name, typeid(T), &::vorrak::TypeOf<T>)

namespace vorrak {
namespace detail {

// Erases the field's type: each function casts the void pointer back to F, so it must be given the
// address of a real F. The entries are positional and follow the order in FieldOps. The number
// functions are set only for the types tested below.
template <class F>
constexpr FieldOps MakeFieldOps() {
  FieldOps ops{[](void* field, const Value& value, Reader& reader) {
                 ReadValue(*static_cast<F*>(field), value, reader);
               },
               [](const void* field) { return ToValue(*static_cast<const F*>(field)); },
               [](void* to, const void* from) { *static_cast<F*>(to) = *static_cast<const F*>(from); },
               [](void* field, const Remap& remap) { RelinkValue(*static_cast<F*>(field), remap); },
               nullptr,
               nullptr};
  if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, int> || std::is_same_v<F, float>) {
    ops.getNumbers = [](const void* field) {
      return Vec4(static_cast<float>(*static_cast<const F*>(field)));
    };
    // Rounds before the cast, which would otherwise truncate: 2.7 gives the int 3. For a flag, 0.4
    // gives false and 0.5 true, where a plain cast would make any nonzero number true.
    ops.setNumbers = [](void* field, Vec4 numbers) {
      *static_cast<F*>(field) = static_cast<F>(std::is_same_v<F, float> ? numbers.x : std::round(numbers.x));
    };
  } else if constexpr (std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> || std::is_same_v<F, Vec4> ||
                       std::is_same_v<F, Color>) {
    // Relies on these types having the memory layout of the leading components of a Vec4. The size
    // is that of F, so writing a Vec2 back does not reach past the field.
    ops.getNumbers = [](const void* field) {
      Vec4 numbers;
      std::memcpy(static_cast<void*>(&numbers), field, sizeof(F));
      return numbers;
    };
    ops.setNumbers = [](void* field, Vec4 numbers) { std::memcpy(field, &numbers, sizeof(F)); };
  }
  return ops;
}

// One table per field type, with static storage, so TypeInfo can keep its address.
template <class F>
inline constexpr FieldOps kFieldOps = MakeFieldOps<F>();

// Left undefined, so anything but a member function fails to compile. References and const are
// stripped from the parameters, because the arguments are first stored as values: `const
// std::string&` is held as a std::string.
template <class Method>
struct Signature;
template <class Result, class Class, class... Params>
struct Signature<Result (Class::*)(Params...)> {
  using Parameters = std::tuple<std::remove_cvref_t<Params>...>;
};
template <class Result, class Class, class... Params>
struct Signature<Result (Class::*)(Params...) const> : Signature<Result (Class::*)(Params...)> {};

// `Method` must be the exact type that the MemberPointer was made from. The arguments are passed
// as lvalues, so a method may take them by value or by lvalue reference.
template <class T, class Method, class... Args>
void CallMember(void* instance, const MemberPointer& member, Args&... args) {
  T& self = *static_cast<T*>(instance);
  // Decided at compile time, so only a type with a method that returns a Task needs StartRoutine.
  // Any other result is dropped.
  if constexpr (std::is_same_v<std::invoke_result_t<Method, T&, Args&...>, Task>) {
    self.StartRoutine((self.*member.As<Method>())(args...));
  } else {
    static_cast<void>((self.*member.As<Method>())(args...));
  }
}

// Specialized for no parameter and for one only, so binding a method with two fails to compile.
template <class T, class Method, class Parameters = typename Signature<Method>::Parameters>
struct DataMethod;

template <class T, class Method>
struct DataMethod<T, Method, std::tuple<>> {
  static void Invoke(void* instance, const MemberPointer& member, const Argument&) {
    CallMember<T, Method>(instance, member);
  }
  // A null constant in place of a function, so that Type::Method can register both forms with the
  // same expression.
  static constexpr std::nullptr_t ReadArgument = nullptr;
};

template <class T, class Method, class Param>
struct DataMethod<T, Method, std::tuple<Param>> {
  // A parameter that derives from Object cannot be stored by value, so a Handle to it is kept and
  // the method is given the object itself.
  static constexpr bool kIsReference = std::is_base_of_v<Object, Param>;
  using Stored = std::conditional_t<kIsReference, Handle<Param>, Param>;

  static void Invoke(void* instance, const MemberPointer& member, const Argument& argument) {
    Stored stored{};
    if constexpr (kIs<Stored, Handle>) {
      stored = dynamic_cast<decltype(stored.Get())>(argument.object.Get());
    } else if (!argument.value.IsNull()) {
      // Converted anew on every call. A null value skips this and leaves the parameter
      // value-initialized, such as 0 or an empty text.
      stored = FromValue<Stored>(argument.value);
    }
    if constexpr (kIsReference) {
      CallMember<T, Method>(instance, member, *stored);
    } else {
      CallMember<T, Method>(instance, member, stored);
    }
  }

  // Reads the value once to find errors while the reader and its host are at hand. An object path
  // is kept as the object it led to. For other types the result is dropped and the raw value is
  // kept for Invoke to convert.
  static Argument ReadArgument(const Value& value, Reader& reader) {
    Stored stored{};
    ReadValue(stored, value, reader);
    if constexpr (kIs<Stored, Handle>) return {.object = stored.Lifetime().Get()};
    return {.value = value};
  }
};

// A CallInfo parameter is filled in by the receiver and takes nothing from the stream, so it may
// stand anywhere in the list. For (int, CallInfo, float), the stream holds an int and then a
// float.
template <class Param>
Param TakeParameter(BitStream& arguments, const CallInfo& info) {
  if constexpr (std::is_same_v<Param, CallInfo>) {
    return info;
  } else {
    return arguments.Read<Param>();
  }
}

template <class T, class Method, class Parameters = typename Signature<Method>::Parameters>
struct RemoteMethod;

template <class T, class Method, class... Params>
struct RemoteMethod<T, Method, std::tuple<Params...>> {
  static void Invoke(void* instance, const MemberPointer& member, BitStream& arguments,
                     [[maybe_unused]] const CallInfo& info) {
    // Braces, because they alone evaluate left to right.
    Decoded{instance, member, arguments, TakeParameter<Params>(arguments, info)...};
  }

  struct Decoded {
    Decoded(void* instance, const MemberPointer& member, const BitStream& rest, Params... params) {
      // `rest` is the same stream the parameters were read from, and by now all of them are
      // decoded. Leftover data therefore throws before the method has run.
      if (!rest.IsAtEnd()) throw WireError("too many arguments");
      CallMember<T, Method>(instance, member, params...);
    }
  };
};

}  // namespace detail

// Fills in a TypeInfo while `Describe` runs. It refers to a local of TypeOf, so it must not be
// kept after that.
template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : info(info) {}

  // Takes over what the base type describes.
  template <class Parent>
  Type& Base() {
    info.base = &TypeOf<Parent>();
    // Goes through T because a base may lie at another address than the whole object under
    // multiple inheritance. Casting the void pointer straight to Parent would then miss it.
    info.toBase = [](void* instance) -> void* { return static_cast<Parent*>(static_cast<T*>(instance)); };
    return *this;
  }

  // Authored in data, and copied by cloning. Everything else in a clone starts afresh.
  template <class F, class Class>
  Type& Field(std::string_view name, F Class::* member) {
    // `Class` is deduced apart from T, because a pointer to an inherited member has the type of
    // the base that declares it.
    info.fields.push_back(
        {name, &detail::kFieldOps<F>, detail::MemberPointer::Of(member), &Locate<F, Class>});
    return *this;
  }

  // Attaches a hint for tools to the field before it.
  Type& With(std::string_view key, Value hint = true) {
    // Needs an earlier Field in the same `Describe`. Fields of the base type do not count, since
    // Base adds none to this list.
    info.fields.back().metadata.Set(key, std::move(hint));
    return *this;
  }

  // Callable from wired events and clip events. It has at most one parameter.
  template <class Member>
  Type& Method(std::string_view name, Member method) {
    using Binding = detail::DataMethod<T, Member>;
    info.methods.push_back(
        {name, detail::MemberPointer::Of(method), &Binding::Invoke, Binding::ReadArgument});
    return *this;
  }

  // Callable over a link. A handler that returns a Task is started as a routine.
  template <class Member>
  Type& Call(std::string_view name, Member method, From from) {
    info.calls.push_back({name, CallHash(name), from, detail::MemberPointer::Of(method),
                          &detail::RemoteMethod<T, Member>::Invoke});
    return *this;
  }

 private:
  template <class F, class Class>
  static void* Locate(void* instance, const detail::MemberPointer& member) {
    return &(static_cast<T*>(instance)->*member.As<F Class::*>());
  }

  TypeInfo& info;
};

template <class T>
const TypeInfo& TypeOf() {
  // Built on first use and then kept, so its address is stable and TypeInfo objects can point to
  // their base. `Describe` must not ask for TypeOf of its own type, as that would enter this
  // initialization again. Fields may still have such a type, because Field stores only function
  // pointers.
  static const TypeInfo kInfo = [] {
    TypeInfo info;
    // Abstract types, and those without a default constructor, get no `create`. A type without
    // `Describe` still gets a TypeInfo, with no fields or methods.
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
      info.create = [] { return std::unique_ptr<Object>(new T()); };
    }
    if constexpr (Described<T>) {
      Type<T> type(info);
      T::Describe(type);
    }
    return info;
  }();
  return kInfo;
}

}  // namespace vorrak
