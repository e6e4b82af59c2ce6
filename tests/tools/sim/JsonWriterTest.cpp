// The trace writer's output must always be valid JSON that reads back to what was
// written, whatever the names (ship names come from data files).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "tools/sim/JsonWriter.h"

namespace {

TEST(JsonWriter, NestedValuesReadBack) {
  nx::TJsonWriter w;
  w.BeginObject()
      .Field("tick", 20)
      .Key("boats")
      .BeginArray()
      .BeginObject()
      .Field("id", 1000)
      .Field("x", -12.25L)
      .Field("name", "SSN_01")
      .EndObject()
      .BeginObject()
      .EndObject()
      .EndArray()
      .Key("events")
      .BeginArray()
      .EndArray()
      .Field("done", true)
      .Key("winner")
      .Null()
      .EndObject();
  const auto j = nlohmann::json::parse(w.Text());
  EXPECT_EQ(j["tick"], 20);
  EXPECT_EQ(j["boats"][0]["id"], 1000);
  EXPECT_DOUBLE_EQ(j["boats"][0]["x"].get<double>(), -12.25);
  EXPECT_EQ(j["boats"][0]["name"], "SSN_01");
  EXPECT_TRUE(j["boats"][1].empty());
  EXPECT_TRUE(j["events"].is_array());
  EXPECT_TRUE(j["winner"].is_null());
  EXPECT_EQ(w.Text().find(' '), std::string::npos);  // one compact line
}

TEST(JsonWriter, NumbersKeepTheirValueAndNonFiniteBecomesNull) {
  const long double values[] = {0.1L, -1e-300L, 123456789.125L, 1e300L};
  for (long double v : values) {
    nx::TJsonWriter w;
    w.BeginArray().Value(v).EndArray();
    EXPECT_EQ(nlohmann::json::parse(w.Text())[0].get<double>(), static_cast<double>(v));
  }
  nx::TJsonWriter w;
  w.BeginArray()
      .Value(std::numeric_limits<long double>::infinity())
      .Value(std::nanl(""))
      .Value(std::numeric_limits<long double>::max())  // finite, but beyond a double
      .EndArray();
  EXPECT_EQ(w.Text(), "[null,null,null]");
}

TEST(JsonWriter, TextsAreEscapedAndAlwaysValidUtf8) {
  struct Case {
    std::string in;
    std::string readBack;
  } cases[] = {
      {"quote \" and \\ back", "quote \" and \\ back"},
      {"tab\tnew\nline\x01", "tab\tnew\nline\x01"},
      {"\xE9\x9B\xB7\xE6\x92\x83", "\xE9\x9B\xB7\xE6\x92\x83"},  // UTF-8 passes as it is
      {"\x8B\x9B\x90\x85", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // raw Shift-JIS
      {"cut \xE9\x9B", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate
  };
  for (const auto& c : cases) {
    nx::TJsonWriter w;
    w.BeginObject().Field(c.in, c.in).EndObject();
    const auto j = nlohmann::json::parse(w.Text());
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j.begin().key(), c.readBack);
    EXPECT_EQ(j.begin().value(), c.readBack);
  }
}

}  // namespace
