/*
 * Turns a small JSON settings text into an AdsConfig, or refuses it whole with one error line.
 * LoadAdsConfig reads the file and hands its text to ParseAdsConfig, which walks the top level and
 * the format sections, joining section and key into a dotted name. ReadField looks that name up in
 * the table Fields builds, where a reader checks the value before storing it. Settings the JSON
 * leaves out keep what the caller's AdsConfig held, and a false return leaves that AdsConfig as it
 * was.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/base/ReadFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A setting of the file by its dotted name ("rewarded.fillRate"): its reader stores a value of
// the right type and range and refuses anything else; expected says what it wants.
struct Field {
    std::function<bool(const Json&, AdsConfig&)> read;
    // Ends the sentence "'name' must be ...". Only the pointer is kept, so it has to be a string
    // literal or something that lives as long as the table.
    const char* expected;
};

// Used both to build the dotted names in Fields and to recognise sections in ParseAdsConfig. A
// name added here needs its own branch in FormatOf too, or its settings would land in the
// banner's.
constexpr const char* kFormats[] = {"rewarded", "interstitial", "banner"};

AdsConfig::Format& FormatOf(AdsConfig& c, const std::string& name) {
    return name == "rewarded" ? c.rewarded : (name == "interstitial" ? c.interstitial : c.banner);
}

// Takes an accessor returning a reference, so one reader serves plain members and those inside a
// Format. Both bounds are included, and whole numbers pass: for a fill rate 1 is stored as 1.0,
// while 1.5 is refused.
Field Number(std::function<float&(AdsConfig&)> at, double lo, double hi, const char* expected) {
    return {[at = std::move(at), lo, hi](const Json& v, AdsConfig& c) {
                if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi)) return false;
                at(c) = v.get<float>();
                return true;
            },
            expected};
}

Field WholeNumber(std::function<void(AdsConfig&, std::uint64_t)> store, std::uint64_t max) {
    return {[store = std::move(store), max](const Json& v, AdsConfig& c) {
                // The sign is tested before the unsigned read below: -1 would otherwise wrap to
                // 18446744073709551615, which the seed's limit lets through. A value written 5.0
                // is a float to the JSON library and is refused.
                if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<std::int64_t>() < 0))
                    return false;
                const auto n = v.get<std::uint64_t>();
                // The limit holds before store narrows the number: a rewardAmount of 2147483648
                // stops here instead of overflowing the int.
                if (n > max) return false;
                store(c, n);
                return true;
            },
            "a whole number, 0 or more"};
}

// An empty text is accepted; an empty appKey makes AdsSdk::Init report that no app key is
// configured.
Field Text(std::string AdsConfig::*member) {
    return {[member](const Json& v, AdsConfig& c) {
                if (!v.is_string()) return false;
                c.*member = v.get<std::string>();
                return true;
            },
            "a text"};
}

// The settings are a dozen short values; a file past this is not one.
constexpr std::size_t kMaxAdsConfigBytes = std::size_t{64} * 1024;

// A week of latency or video is far beyond any test, and keeps the seconds exact as floats.
constexpr double kMaxSeconds = 604800.0;

// Built on the first call and shared by later ones. A setting missing from this table is an
// unknown key to ReadField.
const std::map<std::string, Field>& Fields() {
    static const std::map<std::string, Field> fields = [] {
        std::map<std::string, Field> f;
        f.emplace("appKey", Text(&AdsConfig::appKey));
        f.emplace("seed", WholeNumber([](AdsConfig& c, std::uint64_t n) { c.seed = n; },
                                      std::numeric_limits<std::uint64_t>::max()));
        f.emplace("videoSeconds", Number([](AdsConfig& c) -> float& { return c.videoSeconds; }, 0,
                                         kMaxSeconds, "a number of seconds, 0 or more"));
        f.emplace("rewardBeforeClose", Field{[](const Json& v, AdsConfig& c) {
                                                 if (!v.is_boolean()) return false;
                                                 c.rewardBeforeClose = v.get<bool>();
                                                 return true;
                                             },
                                             "true or false"});
        f.emplace("rewardedPlacement", Text(&AdsConfig::rewardedPlacement));
        f.emplace("rewardName", Text(&AdsConfig::rewardName));
        f.emplace("rewardAmount",
                  WholeNumber([](AdsConfig& c, std::uint64_t n) { c.rewardAmount = static_cast<int>(n); },
                              static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
        // Each reader captures its own copy of format, since the loop's string is gone by the time
        // a file is read.
        for (const std::string format : kFormats) {
            f.emplace(format + ".fillRate",
                      Number([format](AdsConfig& c) -> float& { return FormatOf(c, format).fillRate; }, 0, 1,
                             "a number from 0 to 1"));
            f.emplace(format + ".showFailureRate",
                      Number([format](AdsConfig& c) -> float& { return FormatOf(c, format).showFailureRate; },
                             0, 1, "a number from 0 to 1"));
            f.emplace(format + ".loadLatency",
                      Number([format](AdsConfig& c) -> float& { return FormatOf(c, format).loadLatency; }, 0,
                             kMaxSeconds, "a number of seconds, 0 or more"));
        }
        return f;
    }();
    return fields;
}

bool ReadField(const std::string& name, const Json& value, AdsConfig& out, std::string& error) {
    const auto it = Fields().find(name);
    if (it == Fields().end()) {
        error = "ads config: unknown key '" + name + "'";
        return false;
    }
    if (!it->second.read(value, out)) {
        error = "ads config: '" + name + "' must be " + it->second.expected;
        return false;
    }
    return true;
}

bool IsFormat(const std::string& key) {
    for (const char* f : kFormats)
        if (key == f) return true;
    return false;
}

} // namespace

// Keys are visited in sorted order, not file order, so with several bad settings the error names
// the first by that order. A top-level key spelt "rewarded.fillRate" works like the nested form.
bool ParseAdsConfig(const std::string& json, AdsConfig& out, std::string& error) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        error = std::string("ads config: not valid JSON (") + e.what() + ")";
        return false;
    } catch (const Json::exception& e) {
        // A number beyond any double (1e400) is read, not misspelt: the reader says it overflows.
        error = std::string("ads config: a value out of range (") + e.what() + ")";
        return false;
    }
    if (!root.is_object()) {
        error = "ads config: the top level must be an object";
        return false;
    }
    // Read into a copy: a file with one bad setting changes nothing.
    AdsConfig parsed = out;
    for (const auto& [key, value] : root.items()) {
        if (!IsFormat(key)) {
            if (!ReadField(key, value, parsed, error)) return false;
            continue;
        }
        if (!value.is_object()) {
            error = "ads config: '" + key + "' must be an object";
            return false;
        }
        for (const auto& [name, setting] : value.items())
            if (!ReadField(std::string(key).append(".").append(name), setting, parsed, error)) return false;
    }
    out = std::move(parsed);
    return true;
}

bool LoadAdsConfig(const std::string& path, AdsConfig& out, std::string& error) {
    std::string text, readError;
    if (!ReadFileUpTo(path, kMaxAdsConfigBytes, text, readError)) {
        // The start of ReadFileUpTo's message picks the wording, so this test depends on that
        // text.
        error = "ads config " + path + ": " +
                (readError.rfind("cannot read", 0) == 0
                     ? std::string("cannot read the file")
                     : "the file is larger than " + std::to_string(kMaxAdsConfigBytes) + " bytes");
        return false;
    }
    // The insert below counts on ParseAdsConfig's errors starting with "ads config"; a new error
    // there must keep that prefix.
    if (ParseAdsConfig(text, out, error)) return true;
    // "ads config: ..." becomes "ads config FILE: ...", so the line names the file.
    error.insert(std::string("ads config").size(), " " + path);
    return false;
}

} // namespace engine
