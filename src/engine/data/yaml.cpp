/*
 * Turns the event stream of libyaml into a Value tree by recursive descent. ReadDocument steps
 * through the stream and document markers and hands the root to ReadNode, which calls itself for
 * list entries and, through ReadMember, for map values. All of them share one current event: a
 * node's reader starts on the node's first event and returns on its last, and the caller then
 * advances with Next. Anchored nodes are stored once finished, and each alias copies one.
 */
#include <fmt/format.h>
#include <yaml.h>

#include <map>

#include "engine/data/value.h"
#include "engine/text.h"

namespace vorrak {
namespace {

// The root is at depth 0, so a node at depth 64 is still read and one at 65 is refused.
constexpr int kMaxDepth = 64;
// Aliases of aliases grow exponentially.
constexpr std::size_t kMaxValues = 2'000'000;

Value PlainScalar(std::string text) {
  if (text.empty() || text == "null" || text == "~") return {};
  if (text == "true" || text == "false") return text == "true";
  // The character test comes first to keep out spellings such as "nan", "inf" or "0x10", which
  // stay texts whatever ParseDouble makes of them.
  const bool isNumber = text.find_first_not_of("0123456789+-.eE") == text.npos && ParseDouble(text);
  return {isNumber ? Value::Kind::Number : Value::Kind::String, std::move(text)};
}

class YamlParser {
 public:
  YamlParser(std::string_view yaml, std::string_view source)
      : source(std::make_shared<const std::string>(source)) {
    yaml_parser_initialize(&parser);
    // The parser keeps a pointer to the text and does not copy it, so `yaml` must outlive this
    // object. An empty view may hold a null pointer, which libyaml does not accept.
    yaml_parser_set_input_string(
        &parser, reinterpret_cast<const unsigned char*>(yaml.empty() ? "" : yaml.data()), yaml.size());
  }
  // The C structs own memory that the destructor frees, and the parser also points into itself, so
  // it can be neither copied nor moved.
  YamlParser(const YamlParser&) = delete;
  ~YamlParser() {
    yaml_event_delete(&event);
    yaml_parser_delete(&parser);
  }

  Value ReadDocument() {
    Next();
    if (Next() == YAML_STREAM_END_EVENT) return Located({});
    Next();
    Value root = ReadNode(0);
    Next();
    if (Next() != YAML_STREAM_END_EVENT) Located({}).Fail("a file holds one document");
    return root;
  }

 private:
  struct Anchored {
    Value value;
    std::size_t size;
  };

  yaml_event_type_t Next() {
    // Frees the strings of the previous event, so anchors, keys and scalar text must be copied out
    // before the next call.
    yaml_event_delete(&event);
    if (!yaml_parser_parse(&parser, &event)) {
      throw DataError(fmt::format("{}:{}: {}", *source, parser.problem_mark.line + 1,
                                  parser.problem ? parser.problem : "malformed YAML"));
    }
    return event.type;
  }

  // Uses the current event, so a list or map has to be located before its children are read.
  Value Located(Value value) const {
    value.SetLocation(source, static_cast<int>(event.start_mark.line) + 1);
    return value;
  }

  static std::string Name(const yaml_char_t* anchor) {
    return anchor ? reinterpret_cast<const char*>(anchor) : "";
  }

  std::string ScalarText() const {
    return {reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length};
  }

  Value ReadNode(int depth) {
    const std::size_t countBefore = valueCount++;
    if (depth > kMaxDepth || valueCount > kMaxValues)
      Located({}).Fail("the document is too deep or too large");
    std::string anchor;
    Value node;
    switch (event.type) {
      case YAML_ALIAS_EVENT:
        return ReadAlias();
      case YAML_SEQUENCE_START_EVENT:
        anchor = Name(event.data.sequence_start.anchor);
        node = Located(Value::List());
        while (Next() != YAML_SEQUENCE_END_EVENT) node.Append(ReadNode(depth + 1));
        break;
      case YAML_MAPPING_START_EVENT:
        anchor = Name(event.data.mapping_start.anchor);
        node = Located(Value::Map());
        while (Next() != YAML_MAPPING_END_EVENT) ReadMember(node, depth);
        break;
      default:
        anchor = Name(event.data.scalar.anchor);
        // Only unquoted scalars are interpreted: `12` is a number, while `"12"` stays a text.
        node = Located(event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE ? PlainScalar(ScalarText())
                                                                          : ScalarText());
    }
    // Stored after the children are read, so a node cannot contain itself. The size counts the
    // node and all below it: `&a [1, 2]` gives 3.
    if (!anchor.empty()) anchors.insert_or_assign(anchor, Anchored{node, valueCount - countBefore});
    return node;
  }

  Value ReadAlias() {
    const auto found = anchors.find(Name(event.data.alias.anchor));
    if (found == anchors.end()) Located({}).Fail("unknown alias");
    // Counts the copy at its expanded size. With the 1 that ReadNode added, an alias of `[1, 2]`
    // costs 4. The copy keeps the line of the anchored node.
    valueCount += found->second.size;
    return found->second.value;
  }

  void ReadMember(Value& map, int depth) {
    if (event.type != YAML_SCALAR_EVENT) Located({}).Fail("a key must be a text");
    std::string key = ScalarText();
    if (map.Find(key)) Located({}).Fail("`" + key + "` is given twice");
    Next();
    map.Members().push_back({std::move(key), ReadNode(depth + 1)});
  }

  std::shared_ptr<const std::string> source;
  yaml_parser_t parser{};
  yaml_event_t event{};
  std::map<std::string, Anchored> anchors;
  std::size_t valueCount = 0;
};

}  // namespace

Value Value::ParseYaml(std::string_view yaml, std::string_view source) {
  return YamlParser(yaml, source).ReadDocument();
}

}  // namespace vorrak
