/*
 * Turns the events of the yaml-cpp parser into a tree of values. Parse feeds the first document to
 * a handler, which gives scalars, lists and maps their file and line and passes them to a
 * ValueBuilder. Anchored values are also copied aside, so that a later alias can put in another
 * copy. Syntax errors and refused content both leave as ValueError.
 */
#include "engine/core/yaml.h"

#include "engine/core/value_builder.h"

#include <sstream>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

namespace {

/// Aliases of aliases grow exponentially, and can nest deeper than the text does.
constexpr int MAX_ALIASED_VALUES = 100'000;

class YamlHandler : public YAML::EventHandler {
public:
    explicit YamlHandler(std::string_view fileName) : fileName(fileName) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // The parser takes a key such as "Null" for a value, and marks an empty value where the next token is.
        Put(builder.MapAwaitingKey() ? Placed("null", mark) : Placed({}, lastKey), anchor);
    }

    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        // yaml-cpp tags a quoted or block scalar "!" and a plain one "?", so a quoted "5" stays a
        // text while a bare 5 becomes a number.
        const bool isQuoted = tag == "!";
        Value scalar = Placed(isQuoted ? Value(text) : Value::Scalar(text), mark);
        // This has to come before Put: once the builder holds the key, it no longer awaits one.
        if (const Value* map = builder.MapAwaitingKey()) {
            lastKey = mark;
            if (map->Find(text)) {
                scalar.Fail(fmt::format("the key \"{}\" is given twice", text));
            }
        }
        Put(std::move(scalar), anchor);
    }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // A list or map is stored under its anchor when it closes, so an alias met before that has
        // nothing to copy.
        if (!anchored.contains(anchor)) {
            Placed({}, mark).Fail("an alias lies inside its own anchor");
        }
        CountAliased(anchored[anchor], 0);
        builder.Put(anchored[anchor]);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(Placed(Value::List(), mark), anchor);
    }
    void OnSequenceEnd() override { Close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(Placed(Value::Map(), mark), anchor);
    }
    void OnMapEnd() override { Close(); }

    Value Placed(Value value, const YAML::Mark& mark) const {
        value.SetPlace(fileName, mark.line + 1);
        return value;
    }

    ValueBuilder builder;

private:
    void Put(Value value, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) {
            anchored[anchor] = value;
        }
        builder.Put(std::move(value));
    }

    // openAnchors runs in step with the builder's own stack: the anchor waits here until Close
    // puts the finished container.
    void Open(Value container, YAML::anchor_t anchor) {
        builder.Open(std::move(container));
        openAnchors.push_back(anchor);
    }

    void Close() {
        Put(builder.Close(), openAnchors.back());
        openAnchors.pop_back();
    }

    void CountAliased(const Value& value, int depth) {
        // The count runs over the whole document and rises before the copy is made. Ten aliases of
        // a list with 9 plain items cost 100.
        if (++aliasedValues > MAX_ALIASED_VALUES || depth > Value::MAX_DEPTH) {
            value.Fail("aliases repeat too much");
        }
        if (value.Size() > 0) {
            for (const Value& child : value.IsList() ? value.Items() : value.Members()) {
                CountAliased(child, depth + 1);
            }
        }
    }

    std::string_view fileName;
    YAML::Mark lastKey;
    std::vector<YAML::anchor_t> openAnchors;
    std::map<YAML::anchor_t, Value> anchored;
    int aliasedValues = 0;
};

} // namespace

Value Yaml::Parse(std::string_view text, std::string_view fileName) {
    std::istringstream stream{std::string(text)};
    YamlHandler handler(fileName);
    try {
        if (!YAML::Parser(stream).HandleNextDocument(handler)) {
            return handler.Placed({}, {});
        }
    } catch (const YAML::Exception& error) {
        // A ValueError from the handler is no YAML::Exception, so it passes by this catch with its
        // own place.
        handler.Placed({}, error.mark).Fail(error.msg);
    }
    return handler.builder.TakeResult();
}
