#include "core/draw_column.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kav34 {
namespace {

std::vector<std::string> Texts(const DrawColumn& column) {
  std::vector<std::string> texts;
  for (size_t k = 0; k < column.size(); ++k) texts.emplace_back(column[k]);
  return texts;
}

// A text replaced anywhere – first, middle, last, by a longer, shorter,
// empty or equally long one – leaves every other entry as it was.
TEST(DrawColumnTest, SetChangesOnlyItsEntry) {
  const std::vector<std::string> start = {"", "1234", "", "567", "8900", ""};
  const std::string texts[] = {"", "12", "1234", "1234567890"};
  for (size_t k = 0; k < start.size(); ++k) {
    for (const std::string& text : texts) {
      DrawColumn column(start);
      column.Set(k, text);
      std::vector<std::string> expected = start;
      expected[k] = text;
      EXPECT_EQ(Texts(column), expected) << "entry " << k << " set to '" << text << "'";
    }
  }
}

TEST(DrawColumnTest, GrowsWithEmptyEntriesAndShrinksFromTheEnd) {
  DrawColumn column{"", "111", "222"};
  column.resize(5);
  EXPECT_EQ(Texts(column), (std::vector<std::string>{"", "111", "222", "", ""}));
  column.Set(4, "444");  // a new draw past skipped ones
  column.resize(2);
  EXPECT_EQ(Texts(column), (std::vector<std::string>{"", "111"}));
  column.push_back("333");
  EXPECT_EQ(Texts(column), (std::vector<std::string>{"", "111", "333"}));
  column.assign(2, "9");
  EXPECT_EQ(Texts(column), (std::vector<std::string>{"9", "9"}));
}

TEST(DrawColumnTest, EntriesPastTheEndThrow) {
  DrawColumn column{"", "111"};
  EXPECT_THROW(column.at(2), std::out_of_range);
  EXPECT_THROW(column.Set(2, "222"), std::out_of_range);
  EXPECT_EQ(column.at(1), "111");
}

}  // namespace
}  // namespace kav34
