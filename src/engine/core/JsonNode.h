#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// Says which file and which field is wrong: "cars/coupe.json: gears[2].ratio must be a number".
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A read-only view of a value in parsed JSON. Copies are cheap and keep the document alive.
///
///     const float mass = car["body"]["mass"].Float();  // required
///     const int doors = car["doors"].Int(2);           // optional
///     for (const JsonNode& gear : car["gears"].Items()) ...
///
/// A member that is missing or null is absent, and so is everything below it. Reading an absent value without a
/// default, or a value of the wrong type, throws JsonError. Objects keep the order of the text.
class JsonNode {
public:
    /// An absent value.
    JsonNode() = default;

    /// `source` names the text in errors.
    static JsonNode Parse(std::string_view text, std::string source = "JSON");
    /// Absent when the text is not JSON.
    static JsonNode TryParse(std::string_view text, std::string source = "JSON");

    bool Exists() const;
    explicit operator bool() const { return Exists(); }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](size_t index) const;
    bool Has(std::string_view key) const { return (*this)[key].Exists(); }
    /// The number of items or members; 0 for anything else.
    size_t Size() const;
    /// An array's items; none when absent.
    std::vector<JsonNode> Items() const;
    /// An object's members; none when absent.
    std::vector<std::pair<std::string, JsonNode>> Members() const;

    bool Bool() const;
    int Int() const;
    int64_t Int64() const;
    float Float() const;
    double Double() const;
    std::string String() const;

    bool Bool(bool fallback) const { return Exists() ? Bool() : fallback; }
    int Int(int fallback) const { return Exists() ? Int() : fallback; }
    int64_t Int64(int64_t fallback) const { return Exists() ? Int64() : fallback; }
    float Float(float fallback) const { return Exists() ? Float() : fallback; }
    double Double(double fallback) const { return Exists() ? Double() : fallback; }
    std::string String(std::string_view fallback) const { return Exists() ? String() : std::string(fallback); }

    /// Reads one of the types above, a std::vector of them, or a GLM vector written as an array.
    template <class T>
    T As() const;
    template <class T>
    T As(T fallback) const {
        return Exists() ? As<T>() : std::move(fallback);
    }
    /// Overwrites `field` when the value is there, so that the field's own default serves otherwise.
    template <class T>
    void ReadInto(T& field) const {
        if (Exists()) field = As<T>();
    }
    /// Reads a string that is one of `names`, which are in the order of the enum's values.
    template <class T>
    T Enum(std::initializer_list<std::string_view> names) const {
        return static_cast<T>(IndexIn(names));
    }

    /// The value as compact JSON.
    std::string Dump() const;
    /// Throws a JsonError about this value: `node.Fail("must be positive")`.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Document;

    JsonNode Child(const nlohmann::ordered_json& child) const;
    JsonNode Missing(std::string_view step) const;
    const nlohmann::ordered_json& Expect(bool matches, std::string_view what) const;
    size_t IndexIn(std::initializer_list<std::string_view> names) const;

    std::shared_ptr<const Document> document;
    /// The value itself or, when `missingPath` is set, its nearest ancestor that exists.
    const nlohmann::ordered_json* value = nullptr;
    std::string missingPath;
};

template <class T>
T JsonNode::As() const {
    if constexpr (std::is_same_v<T, bool>) {
        return Bool();
    } else if constexpr (std::is_same_v<T, int>) {
        return Int();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return Int64();
    } else if constexpr (std::is_same_v<T, float>) {
        return Float();
    } else if constexpr (std::is_same_v<T, double>) {
        return Double();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return String();
    } else if constexpr (requires { T::length(); }) {
        const size_t length = T::length();
        Expect(IsArray() && Size() == length, "an array of " + std::to_string(length) + " numbers");
        T vector;
        for (size_t i = 0; i < length; ++i) vector[i] = (*this)[i].template As<typename T::value_type>();
        return vector;
    } else {
        Expect(IsArray(), "an array");
        T items;
        for (const JsonNode& item : Items()) items.push_back(item.As<typename T::value_type>());
        return items;
    }
}
