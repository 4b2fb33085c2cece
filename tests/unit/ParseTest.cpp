// The parsing facility: consumption, backtracking, labels, merged errors, character
// classes, repetition, sequences, chains and the rendered error text; and the grammar's
// parsers where they meet it: the table of names, and the comparison's two readings.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModConsole.hpp"
#include "core/ModEnvironment.hpp"
#include "core/ModFatal.hpp"
#include "core/ModParse.hpp"
#include "expressions/ModPcomp.hpp"
#include "statements/ModPcommand.hpp"

namespace {

using namespace ModParse;

// One parse of a whole text, with all four outcomes visible (run shows only two); the
// reply's error is rendered at once, as its texts are still the parser's.
template <class T>
struct Ran {
  // Holds the parser's own verdict. The fields filled only on success keep their defaults when
  // this is false.
  bool ok = false;
  // Kept apart from ok because the two vary freely: choice moves on to its next alternative only
  // after a failure that has not consumed, and an empty success is not the same as a consuming
  // one.
  bool consumed = false;
  // Value-initialised, so T needs a default constructor; after a failed parse it still holds that
  // default and says nothing about the input.
  T value{};
  Pos pos;            // where a success stopped
  std::string rest;   // the input a success left
  std::string error;  // rendered failure, or rendered carried error of a success
};

template <AParser P, class T = typename P::Value>
Ran<T> parseOn(const P& p, std::string_view text) {
  Context ctx;
  ctx.end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
  ctx.stackLimit = stackLimitOfThisThread();
  State s{reinterpret_cast<const unsigned char*>(text.data()), Pos{}, &ctx};
  auto r = asParser(p).parse(s);
  Ran<T> out;
  out.ok = r.ok;
  out.consumed = r.consumed;
  out.error = render(r.error);
  if (r.ok) {
    out.value = r.value;
    out.pos = r.state.pos;
    out.rest = std::string(reinterpret_cast<const char*>(r.state.at), ctx.end - r.state.at);
  }
  return out;
}

// The rendered error of a failing parse.
template <AParser P>
std::string failure(const P& p, std::string_view text) {
  auto r = parseOn(p, text);
  EXPECT_FALSE(r.ok) << "parsed: " << text;
  return r.error;
}

// The predicate receives an unsigned char and accepts all 256 codes, so this parser can fail only
// at the end of the input.
Parser<char> anyChar() {
  return satisfy([](unsigned char) { return true; }, "any");
}

// Gives the operands one common type, Parser<std::string>, and takes a C string, so the literal
// ends at its first zero byte.
Parser<std::string> lit(const char* s) { return literal(s); }

// ---- positions ----

TEST(ParsePosition, TabCrLfAndOtherCharacters) {
  // line and column are the position after the whole text has been consumed, both counted from 1.
  struct Row {
    std::string text;
    int64_t line, column;
  };
  // A tab moves to the next column of the form 8k+1. From column 3, after "ab", that is 9; from
  // column 9, after eight letters, it is 17, because a tab always moves at least one column. A
  // carriage return counts as one ordinary column and only the line feed starts a line. The zero
  // byte is built with a count, since a C string would end before it.
  const Row rows[] = {
      {"\t", 1, 9},
      {"ab\t", 1, 9},
      {"abcdefg\t", 1, 9},
      {"abcdefgh\t", 1, 17},
      {"a\tb\t", 1, 17},
      {"\t\t", 1, 17},
      {"\r", 1, 2},
      {"\r\n", 2, 1},
      {"ab\ncd", 2, 3},
      {"\n\t", 2, 9},
      {"\n\n\n", 4, 1},
      {"\x0b\x0c\xe9\xa0", 1, 5},
      {std::string(1, '\0'), 1, 2},
  };
  // Consumes any text to its end, so the position a success stops at is the position after the
  // last byte.
  const auto p = manyChars(anyChar());
  for (const auto& row : rows) {
    auto r = parseOn(p, row.text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pos.line, row.line) << row.text;
    EXPECT_EQ(r.pos.column, row.column) << row.text;
  }
}

TEST(ParsePosition, ErrorsReportLineAndColumnAfterTabsAndLineEnds) {
  const auto p = blanks() >> lit("x");
  EXPECT_EQ(failure(p, "\t\ty"), "(line 1, column 17):\nunexpected \"y\"\nexpecting space or \"x\"");
  EXPECT_EQ(failure(p, "\r\n  \ry"), "(line 2, column 4):\nunexpected \"y\"\nexpecting space or \"x\"");
  // a literal holding a line feed moves the position as single characters do
  auto r = parseOn(lit("a\n\tb"), "a\n\tbc");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.pos.line, 2);
  EXPECT_EQ(r.pos.column, 10);
}

// ---- literals ----

TEST(ParseLiteral, PartialMatchConsumesAndReportsAtItsStart) {
  auto r = parseOn(lit("scrie"), "scrib");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.error, "(line 1, column 1):\nunexpected \"b\"\nexpecting \"scrie\"");

  // after other input, the position is still where the literal began
  const auto two = lit("ab\t") >> lit("cde");
  EXPECT_EQ(failure(two, "ab\tcdx"), "(line 1, column 9):\nunexpected \"x\"\nexpecting \"cde\"");
}

TEST(ParseLiteral, FirstCharacterDifferentIsAnEmptyFailure) {
  // The comparison is case-sensitive. With no character matched the failure is empty, so a choice
  // could still try its next alternative; the message has the same shape as that of a partial
  // match.
  auto r = parseOn(lit("fie"), "Fie");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.consumed);
  EXPECT_EQ(r.error, "(line 1, column 1):\nunexpected \"F\"\nexpecting \"fie\"");
}

TEST(ParseLiteral, EndOfInput) {
  // Three characters matched before the text ran out, so this failure is consumed.
  auto cut = parseOn(lit("scrie"), "scr");
  EXPECT_FALSE(cut.ok);
  EXPECT_TRUE(cut.consumed);
  EXPECT_EQ(cut.error, "(line 1, column 1):\nunexpected end of input\nexpecting \"scrie\"");

  // On empty input the rendered text is the same as for the cut-off literal above. Only the
  // consumed flag tells the two apart, and that flag decides whether a choice goes on.
  auto none = parseOn(lit("scrie"), "");
  EXPECT_FALSE(none.consumed);
  EXPECT_EQ(none.error, "(line 1, column 1):\nunexpected end of input\nexpecting \"scrie\"");
}

TEST(ParseLiteral, LooksNoFurtherThanItsOwnCharacters) {
  // There is no word-boundary check, so a literal succeeds as a prefix of a longer word and leaves
  // the remaining letters to the next parser.
  auto r = parseOn(lit("scrie"), "scriex");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.value, "scrie");
  EXPECT_EQ(r.rest, "x");
  EXPECT_EQ(r.pos.column, 6);
}

TEST(ParseLiteral, EscapedFormsInTheReport) {
  // The expected text is shown as a quoted literal, so its quote and backslash come out escaped.
  // The first two characters match and "x" differs from the backslash.
  EXPECT_EQ(failure(lit("a\"\\"), "a\"x"), "(line 1, column 1):\nunexpected \"x\"\nexpecting \"a\\\"\\\\\"");
  // The C++ strings are split because "\xe91" would be read as one longer hex escape. The report
  // needs a similar separator: code 233 followed by the digit 1 is shown as \233\&1, so that the 1
  // is not taken as part of the number.
  EXPECT_EQ(failure(lit("\xe9"
                        "1"),
                    "\xe9"
                    "2"),
            "(line 1, column 1):\nunexpected \"2\"\nexpecting \"\\233\\&1\"");
}

// ---- choice and backtracking ----

TEST(ParseChoice, NoFurtherAlternativeAfterAConsumedFailure) {
  // The second alternative would match the whole input, but the first one has already consumed
  // "scri" when it fails, and that ends the choice.
  const auto plain = choice(lit("scrie"), lit("scrib"));
  auto r = parseOn(plain, "scrib");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.error, "(line 1, column 1):\nunexpected \"b\"\nexpecting \"scrie\"");

  // backtrack turns the consumed failure into an empty one, so the choice goes on and "scrib" is
  // read again from the start.
  auto undone = parseOn(choice(backtrack(lit("scrie")), lit("scrib")), "scrib");
  ASSERT_TRUE(undone.ok);
  EXPECT_EQ(undone.value, "scrib");
}

TEST(ParseChoice, AnEmptySuccessEndsTheChoiceWithMergedErrors) {
  const auto p = choice(lit("a"), succeed(std::string("none")), lit("b")) << lit("=");
  auto r = parseOn(p, "x");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.consumed);
  // "b" is never tried: the empty success decided
  EXPECT_EQ(r.error, "(line 1, column 1):\nunexpected \"x\"\nexpecting \"a\" or \"=\"");
}

TEST(ParseBacktrack, ConsumedFailureBecomesEmptyAtTheStartKeepingMessages) {
  // Joining the two values with a function lets the pair act as one parser whose first half can
  // succeed before the second fails. On "abcx" the "cd" begins at column 3, matches "c" and fails
  // on "x".
  const auto abcd = seq([](std::string a, std::string b) { return a + b; }, lit("ab"), lit("cd"));
  auto plain = parseOn(abcd, "abcx");
  EXPECT_TRUE(plain.consumed);
  EXPECT_EQ(plain.error, "(line 1, column 3):\nunexpected \"x\"\nexpecting \"cd\"");

  // Position and messages part company here: the error moves back to column 1, where the sequence
  // began, but still names the "x" found further on.
  auto undone = parseOn(backtrack(abcd), "abcx");
  EXPECT_FALSE(undone.ok);
  EXPECT_FALSE(undone.consumed);
  EXPECT_EQ(undone.error, "(line 1, column 1):\nunexpected \"x\"\nexpecting \"cd\"");

  // the next alternative runs from the start; the backtracked messages come first
  const auto p = choice(backtrack(abcd), lit("q"));
  EXPECT_EQ(failure(p, "abcx"), "(line 1, column 1):\nunexpected \"x\"\nexpecting \"cd\" or \"q\"");
  // "abc" matches from column 1 although the first alternative had already read that far, so the
  // input position really was restored.
  auto retried = parseOn(choice(backtrack(abcd), lit("abc")), "abcx");
  ASSERT_TRUE(retried.ok);
  EXPECT_EQ(retried.rest, "x");
}

TEST(ParseBacktrack, ConsumedSuccessStaysConsumed) {
  // the backtracked part succeeded, so the failure after it is consumed and final
  const auto p = choice(backtrack(lit("ab")) << character('!'), lit("abc"));
  auto r = parseOn(p, "abc");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.error, "(line 1, column 3):\nunexpected \"c\"\nexpecting \"!\"");
}

// ---- labels ----

TEST(ParseLabel, ReplacesTheExpectedItemsOfAnEmptyFailure) {
  const auto number = label(many1Chars(digit()), "Number expected.");
  const auto p = lit("12345678") >> number;
  EXPECT_EQ(failure(p, "12345678x"), "(line 1, column 9):\nunexpected \"x\"\nexpecting Number expected.");

  const auto op = label(choice(lit("+"), lit("-")), "operator");
  EXPECT_EQ(failure(op, "x"), "(line 1, column 1):\nunexpected \"x\"\nexpecting operator");
  // items merged before and after the label keep their places
  EXPECT_EQ(failure(blanks() >> choice(op, lit("*")), " x"),
            "(line 1, column 2):\nunexpected \"x\"\nexpecting space, operator or \"*\"");
}

TEST(ParseLabel, NeverShowsAfterTheParserConsumed) {
  // a name, blanks, then "=" on ab+: the worked example, with and without a label
  const auto name =
      seq([](char c, std::string s) { return std::string(1, c) + s; }, letter(), manyChars(letterOrDigit()));
  const auto assign = name << blanks() << lit("=");
  const std::string want = "(line 1, column 3):\nunexpected \"+\"\nexpecting letter or digit, space or \"=\"";
  auto r = parseOn(assign, "ab+");
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.error, want);
  EXPECT_EQ(failure(label(assign, "Atribuire"), "ab+"), want);
}

TEST(ParseLabel, RelabelsTheCarriedErrorOfAnEmptySuccessOnlyWhenItHasMessages) {
  const auto digits = label(manyChars(digit()), "digits");
  EXPECT_EQ(failure(digits >> lit("="), "x"),
            "(line 1, column 1):\nunexpected \"x\"\nexpecting digits or \"=\"");
  const auto nothing = label(succeed(0), "nothing");
  EXPECT_EQ(failure(nothing >> lit("="), "x"), "(line 1, column 1):\nunexpected \"x\"\nexpecting \"=\"");
}

TEST(ParseLabel, AnEmptyLabelShowsNoItem) {
  // With an empty label as the sole item the whole "expecting" line is dropped, not printed with
  // nothing after it.
  EXPECT_EQ(failure(label(lit("a"), ""), "z"), "(line 1, column 1):\nunexpected \"z\"");
  // The empty item is skipped before the items are joined, so no stray comma or "or" is left
  // beside "b".
  EXPECT_EQ(failure(choice(label(lit("a"), ""), lit("b")), "z"),
            "(line 1, column 1):\nunexpected \"z\"\nexpecting \"b\"");
}

TEST(ParseLabel, StatementParserOnEmptyAndBlankTexts) {
  std::vector<Parser<std::string>> alternatives;
  // Each keyword is wrapped in backtrack; otherwise a partial match such as "scri" would be a
  // consumed failure, which ends the choice and escapes the label. The repeated "fie" adds nothing
  // to the message, since the label replaces the whole list. "cat " matches only with its trailing
  // space.
  for (const char* k : {"executa", "pentru", "repeta", "daca", "text", "fie", "fie", "cat ", "{", "scrie",
                        "citeste", "alege"})
    alternatives.push_back(backtrack(literal(k)));
  const auto statement = label(choice(alternatives), "Comanda corecta.");
  EXPECT_EQ(failure(statement, ""),
            "(line 1, column 1):\nunexpected end of input\nexpecting Comanda corecta.");
  // The statement parser skips no leading blanks, so the space itself is the unexpected character
  // even though "{" follows it.
  EXPECT_EQ(failure(statement, " {"), "(line 1, column 1):\nunexpected \" \"\nexpecting Comanda corecta.");
  // a keyword matched partly and backed out of: the first unexpected item is the first alternative's
  EXPECT_EQ(failure(statement, "scrib"), "(line 1, column 1):\nunexpected \"s\"\nexpecting Comanda corecta.");
}

// ---- merging ----

TEST(ParseMerge, ChoiceOrderAndTheOrJoin) {
  const auto sign = lit("\n123456") >> choice(lit("+"), lit("-"));
  EXPECT_EQ(failure(sign, "\n123456x"), "(line 2, column 7):\nunexpected \"x\"\nexpecting \"+\" or \"-\"");
  EXPECT_EQ(failure(choice(lit("*"), lit("/"), lit("%")), ";"),
            "(line 1, column 1):\nunexpected \";\"\nexpecting \"*\", \"/\" or \"%\"");
  EXPECT_EQ(failure(lit("*"), ";"), "(line 1, column 1):\nunexpected \";\"\nexpecting \"*\"");
}

TEST(ParseMerge, RepeatedItemsShowOnce) {
  // a literal and a character of the same text, and blanks twice, each give one item
  const auto ch = [](char c) { return map(character(c), [](char v) { return std::string(1, v); }); };
  EXPECT_EQ(failure(choice(lit("x"), ch('y'), ch('x'), lit("y")), "z"),
            "(line 1, column 1):\nunexpected \"z\"\nexpecting \"x\" or \"y\"");
  const auto p = blanks() >> blanks() >> lit(";");
  EXPECT_EQ(failure(p, " z"), "(line 1, column 2):\nunexpected \"z\"\nexpecting space or \";\"");
}

TEST(ParseMerge, ManyItemsKeepTheirOrder) {
  std::vector<Parser<char>> alternatives{letterOrDigit()};
  // The comma and the dollar sign occur twice in this string, so the expected list below also
  // shows that a repeated item keeps its first place.
  for (char c : std::string("[]_\n:=- %,!?$.,@;$/*<>`")) alternatives.push_back(character(c));
  // The closing quote is tried only after the repetition has stopped, so its own message comes
  // last, after everything the repetition carries.
  const auto body = seq([](char, std::string s, char) { return s; }, character('"'),
                        manyChars(choice(alternatives)), character('"'));
  // The opening quote and "a" take two columns and "(" fits no alternative at column 3. "letter or
  // digit" is a single item, so the "or" inside it is unrelated to the joining one before the last
  // item.
  EXPECT_EQ(failure(body, "\"a("),
            "(line 1, column 3):\nunexpected \"(\"\nexpecting letter or digit, \"[\", \"]\", \"_\", \"\\n\", "
            "\":\", "
            "\"=\", \"-\", \" \", \"%\", \",\", \"!\", \"?\", \"$\", \".\", \"@\", \";\", \"/\", \"*\", "
            "\"<\", \">\", "
            "\"`\" or \"\\\"\"");
}

TEST(ParseMerge, SequenceAndBind) {
  // p consumed, q failed empty: consumed failure, p's carried error first
  auto r = parseOn(lit("a") >> lit("b"), "ax");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.error, "(line 1, column 2):\nunexpected \"x\"\nexpecting \"b\"");

  const auto chosen = bind(letter(), [](char c) { return c == 'a' ? lit("b") : lit("c"); });
  EXPECT_EQ(failure(chosen, "ax"), "(line 1, column 2):\nunexpected \"x\"\nexpecting \"b\"");
  EXPECT_EQ(failure(manyChars(digit()) >> chosen, "1;"),
            "(line 1, column 2):\nunexpected \";\"\nexpecting digit or letter");
  auto both = parseOn(chosen, "zc");
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(both.value, "c");
}

// ---- character classes ----

std::set<int> range(int from, int to) {
  // Both ends are included, so range(48, 57) holds ten codes.
  std::set<int> s;
  for (int c = from; c <= to; ++c) s.insert(c);
  return s;
}
std::set<int> unite(std::initializer_list<std::set<int>> parts) {
  std::set<int> s;
  for (const auto& p : parts) s.insert(p.begin(), p.end());
  return s;
}

TEST(ParseClasses, AllCodesFrom0To255) {
  // Code 160 counts as a blank and code 133 does not; a maintainer who replaces the class test
  // with a library function has to keep both.
  const std::set<int> blankSet = unite({range(9, 13), {32, 160}});
  // Codes 215 and 247 are left out of the ranges on purpose of the check: letter must refuse them
  // although their neighbours on both sides are accepted.
  const std::set<int> letterSet = unite(
      {range(65, 90), range(97, 122), {170, 181, 186}, range(192, 214), range(216, 246), range(248, 255)});
  const std::set<int> digitSet = range(48, 57);
  // letterOrDigit accepts more than letter and digit together: codes 178, 179, 185 and 188 to 190
  // belong to it alone. It cannot be replaced by a choice of the other two.
  const std::set<int> alnumSet = unite({letterSet, digitSet, {178, 179, 185}, range(188, 190)});
  struct Class {
    const char* name;
    Parser<char> parser;
    // A reference to one of the sets above, which therefore have to be declared before the table
    // and outlive it.
    const std::set<int>& accepts;
  };
  const Class classes[] = {{"space", blank(), blankSet},
                           {"letter", letter(), letterSet},
                           {"digit", digit(), digitSet},
                           {"letter or digit", letterOrDigit(), alnumSet}};
  for (const auto& k : classes) {
    for (int c = 0; c < 256; ++c) {
      const std::string text(1, static_cast<char>(c));
      // The appended "z" shows that exactly one byte is taken: it must be left over even for the
      // classes that would accept it too.
      auto r = parseOn(k.parser, text + "z");
      const bool in = k.accepts.count(c) != 0;
      EXPECT_EQ(r.ok, in) << k.name << " at code " << c;
      // A single-character parser consumes exactly when it accepts, so one expected flag serves
      // for both checks.
      EXPECT_EQ(r.consumed, in) << k.name << " at code " << c;
      if (in) {
        // The code is cast back to char because, where char is signed, codes from 128 up are
        // negative values.
        EXPECT_EQ(r.value, static_cast<char>(c));
        EXPECT_EQ(r.rest, "z");
      } else {
        // Only the expecting part is searched for, as the unexpected character in the message
        // differs with each code.
        EXPECT_NE(r.error.find(std::string("\nexpecting ") + k.name), std::string::npos) << r.error;
      }
    }
    EXPECT_EQ(failure(k.parser, ""),
              std::string("(line 1, column 1):\nunexpected end of input\nexpecting ") + k.name);
  }
}

TEST(ParseClasses, UnexpectedCharactersInTheirEscapedForm) {
  struct Row {
    std::string text;
    const char* shown;
  };
  // Each text is a character that letter refuses. Codes above 127 appear as decimal numbers, so
  // \xa0 becomes \160 and \xd7 becomes \215, while control characters appear under a short name or
  // letter.
  const Row rows[] = {{"\xa0", "\"\\160\""}, {std::string(1, '\0'), "\"\\NUL\""},
                      {"\n", "\"\\n\""},     {"\x0e", "\"\\SO\""},
                      {"\x7f", "\"\\DEL\""}, {"\"", "\"\\\"\""},
                      {"\xd7", "\"\\215\""}, {"\x85", "\"\\133\""}};
  for (const auto& row : rows)
    EXPECT_EQ(failure(letter(), row.text),
              std::string("(line 1, column 1):\nunexpected ") + row.shown + "\nexpecting letter");
}

TEST(ParseClasses, CharacterParserLabelIsTheQuotedCharacter) {
  // The label is written in the same quoted and escaped form as a literal's, so a one-character
  // literal and a character parser give identical items.
  EXPECT_EQ(failure(character('\n'), "x"), "(line 1, column 1):\nunexpected \"x\"\nexpecting \"\\n\"");
  EXPECT_EQ(failure(character('"'), ""), "(line 1, column 1):\nunexpected end of input\nexpecting \"\\\"\"");
  // Both codes are shown as 232 and 233, not as the negative numbers a signed char would give.
  EXPECT_EQ(failure(character('\xe9'), "\xe8"),
            "(line 1, column 1):\nunexpected \"\\232\"\nexpecting \"\\233\"");
}

TEST(ParseClasses, BlanksTakeNoBreakSpaceButNot133AndNeverFail) {
  const auto p = blanks() >> lit("x");
  EXPECT_EQ(failure(p, "\xa0\x85"), "(line 1, column 2):\nunexpected \"\\133\"\nexpecting space or \"x\"");
  auto none = parseOn(blanks(), "y");
  EXPECT_TRUE(none.ok);
  EXPECT_FALSE(none.consumed);
  auto all = parseOn(blanks(), "\t\n\x0b\x0c\r \xa0y");
  EXPECT_TRUE(all.ok);
  EXPECT_TRUE(all.consumed);
  EXPECT_EQ(all.rest, "y");
  EXPECT_TRUE(parseOn(blanks(), "").ok);
}

// ---- repetition ----

TEST(ParseMany, CarriedErrorOfTheStoppingFailure) {
  const auto p = manyChars(letterOrDigit()) >> lit("=");
  EXPECT_EQ(failure(p, "ab+"), "(line 1, column 3):\nunexpected \"+\"\nexpecting letter or digit or \"=\"");
  auto none = parseOn(p, "+");
  EXPECT_FALSE(none.consumed);
  EXPECT_EQ(none.error, "(line 1, column 1):\nunexpected \"+\"\nexpecting letter or digit or \"=\"");
  const auto listed = many(digit()) >> lit("=");
  EXPECT_EQ(failure(listed, "12x"), "(line 1, column 3):\nunexpected \"x\"\nexpecting digit or \"=\"");
  const auto skipped = skipMany(digit()) >> lit("=");
  EXPECT_EQ(failure(skipped, "12x"), "(line 1, column 3):\nunexpected \"x\"\nexpecting digit or \"=\"");
}

TEST(ParseMany, ValuesInOrderAndEmptySuccess) {
  auto r = parseOn(many(digit()), "123x");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value, (std::vector<char>{'1', '2', '3'}));
  EXPECT_EQ(r.rest, "x");
  // Zero matches give an empty vector and an unconsumed success, not a failure.
  auto none = parseOn(many(digit()), "x");
  ASSERT_TRUE(none.ok);
  EXPECT_FALSE(none.consumed);
  EXPECT_TRUE(none.value.empty());
  auto some = parseOn(many1(digit()), "42");
  ASSERT_TRUE(some.ok);
  EXPECT_EQ(some.value, (std::vector<char>{'4', '2'}));
}

TEST(ParseMany, AConsumedFailureOfTheRepeatedParserIsFinal) {
  for (const Parser<int>& p :
       {Parser<int>(many(lit("ab")) >> succeed(0)), Parser<int>(skipMany(lit("ab")) >> succeed(0))}) {
    auto r = parseOn(p, "ababac");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.consumed);
    EXPECT_EQ(r.error, "(line 1, column 5):\nunexpected \"c\"\nexpecting \"ab\"");
  }
  auto chars = parseOn(manyChars(seq([](char a, char) { return a; }, letter(), digit())), "a1bc");
  EXPECT_FALSE(chars.ok);
  EXPECT_TRUE(chars.consumed);
  EXPECT_EQ(chars.error, "(line 1, column 4):\nunexpected \"c\"\nexpecting digit");
}

TEST(ParseMany, OneOrMoreFailsAsItsFirstParser) {
  // Unlike many, the first round is required here, so its failure becomes the result unchanged,
  // including the fact that nothing was consumed.
  auto r = parseOn(many1(digit()), "x");
  EXPECT_FALSE(r.consumed);
  EXPECT_EQ(r.error, "(line 1, column 1):\nunexpected \"x\"\nexpecting digit");
  EXPECT_EQ(failure(many1(lit("ab")), "ac"), "(line 1, column 1):\nunexpected \"c\"\nexpecting \"ab\"");
}

// ---- sequences ----

TEST(ParseSequence, AnyGroupingHasTheOutcomesOfNestedSteps) {
  // Steps that take nothing or consume, succeed or fail, with and without carried errors.
  const auto digits = manyChars(digit());
  const auto ab = choice(backtrack(lit("ab")), lit("cd"));
  const auto x = label(lit("x"), "ex");
  // The reference: each step bound to the rest, one pair at a time.
  const auto nested = bind(digits, [=](std::string) {
    return bind(blanks(), [=](Unit) {
      return bind(ab, [=](std::string v) { return map(x, [v](std::string) { return v; }); });
    });
  });
  const std::vector<Parser<std::string>> flat = {
      digits >> blanks() >> ab << x,
      (digits >> blanks()) >> (ab << x),
      digits >> (blanks() >> ab) << x,
      seq([](std::string, Unit, std::string v, std::string) { return v; }, digits, blanks(), ab, x),
      seq([](Unit, std::string v) { return v; }, digits >> blanks(), ab << x),
  };
  for (const char* text : {"", "x", "12", "12 ab", "12 abx", "12 ab x", "ab", "abx", "a", "cd x", "cdx", "c",
                           " x", "\tabx", "9ax", "12 cq", "12 ax"}) {
    const auto want = parseOn(nested, text);
    for (size_t i = 0; i < flat.size(); ++i) {
      const auto got = parseOn(flat[i], text);
      EXPECT_EQ(got.ok, want.ok) << i << ": " << text;
      EXPECT_EQ(got.consumed, want.consumed) << i << ": " << text;
      EXPECT_EQ(got.error, want.error) << i << ": " << text;
      EXPECT_EQ(got.value, want.value) << i << ": " << text;
      EXPECT_EQ(got.rest, want.rest) << i << ": " << text;
    }
  }
}

TEST(ParseSequence, KeepsTheValuesItsArrowsPointAt) {
  const auto number = many1Chars(digit());
  auto inner = parseOn(lit("(") >> number << lit(")"), "(42)");
  ASSERT_TRUE(inner.ok);
  EXPECT_EQ(inner.value, "42");
  const auto pair = seq([](std::string a, std::string b) { return a + "," + b; },
                        lit("[") >> number << lit(";"), number << lit("]") << blanks());
  auto both = parseOn(pair, "[1;23] z");
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(both.value, "1,23");
  EXPECT_EQ(both.rest, "z");
  auto last = parseOn(lit("a") << lit("b") >> lit("c"), "abc");  // (a << b) >> c keeps c
  ASSERT_TRUE(last.ok);
  EXPECT_EQ(last.value, "c");
}

// ---- left-associative chain ----

using IntOp = int (*)(int, int);

Parser<int> number() {
  return map(many1Chars(digit()), [](std::string s) { return std::stoi(s); }) << blanks();
}
Parser<IntOp> minusOp() {
  return map(lit("-"), [](std::string) -> IntOp { return [](int a, int b) { return a - b; }; }) << blanks();
}
Parser<IntOp> plusOp() {
  return map(lit("+"), [](std::string) -> IntOp { return [](int a, int b) { return a + b; }; }) << blanks();
}
Parser<IntOp> andOp() {
  return map(lit("&&"), [](std::string) -> IntOp { return [](int a, int b) { return a & b; }; });
}

TEST(ParseChain, GroupsToTheLeft) {
  // Grouping to the left gives (10 - 3) - 2 = 5; grouping to the right would give 10 - (3 - 2) =
  // 9.
  auto r = parseOn(chainLeft(number(), minusOp()), "10 - 3 - 2");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value, 5);
  // With no operator after it the first operand is the result, and the character that stopped the
  // chain is left unread.
  auto one = parseOn(chainLeft(number(), minusOp()), "7x");
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.value, 7);
  EXPECT_EQ(one.rest, "x");
}

TEST(ParseChain, OperatorErrorsAreCarriedWhenTheChainEnds) {
  const auto chain = chainLeft(number(), choice(plusOp(), minusOp()));
  EXPECT_EQ(failure(chain << lit(";"), "12 x"),
            "(line 1, column 4):\nunexpected \"x\"\nexpecting space, \"+\", \"-\" or \";\"");
  EXPECT_EQ(failure(chain << lit(";"), "1+2x"),
            "(line 1, column 4):\nunexpected \"x\"\nexpecting digit, space, \"+\", \"-\" or \";\"");
}

TEST(ParseChain, FailuresAfterAnOperatorAreConsumed) {
  // The first "&" matches and the second does not. The operator failed after consuming, so the
  // chain fails instead of ending with the value 1; the report stands at column 2, where "&&"
  // began.
  auto half = parseOn(chainLeft(number(), andOp()), "1&x");
  EXPECT_FALSE(half.ok);
  EXPECT_TRUE(half.consumed);
  EXPECT_EQ(half.error, "(line 1, column 2):\nunexpected \"x\"\nexpecting \"&&\"");

  // Once "+" has been taken an operand must follow. The blank after it is consumed too, so the
  // failure is at column 4 and lists "space" from the blanks and "digit" from the operand.
  auto missing = parseOn(chainLeft(number(), plusOp()), "1+ x");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.consumed);
  EXPECT_EQ(missing.error, "(line 1, column 4):\nunexpected \"x\"\nexpecting space or digit");

  // Only a missing first operand is an empty failure, which lets a chain stand as an alternative
  // in a choice.
  auto first = parseOn(chainLeft(number(), plusOp()), "x");
  EXPECT_FALSE(first.consumed);
  EXPECT_EQ(first.error, "(line 1, column 1):\nunexpected \"x\"\nexpecting digit");
}

// ---- recursion ----

Parser<int> nested() {
  // fix hands the function a parser that stands for the finished one, so the rule can refer to
  // itself before it is complete.
  return fix<int>([](Parser<int> self) {
    return choice(map(digit(), [](char c) { return c - '0'; }),
                  seq([](char, int v, char) { return v + 10; }, character('('), self, character(')')));
  });
}

TEST(ParseFix, RecursionThroughItself) {
  auto r = parseOn(nested(), "((3))");
  ASSERT_TRUE(r.ok);
  // The digit 3 plus two levels of 10 gives 23.
  EXPECT_EQ(r.value, 23);
  EXPECT_EQ(failure(nested(), "((x"), "(line 1, column 3):\nunexpected \"x\"\nexpecting digit or \"(\"");
  // At this depth the parser has to succeed; giving up is tolerated only for the far deeper text
  // of the next test. The value is 1 + 10 * 2000 = 20001.
  const int depth = 2000;
  auto deep = parseOn(nested(), std::string(depth, '(') + "1" + std::string(depth, ')'));
  ASSERT_TRUE(deep.ok);
  EXPECT_EQ(deep.value, 1 + 10 * depth);
}

TEST(ParseFix, VeryDeepNestingEndsWithoutCrashing) {
  // Two million levels, of which none can be finished before the innermost one is.
  const int depth = 2000000;
  const std::string text = std::string(depth, '(') + "1" + std::string(depth, ')');
  const auto p = nested();
  try {
    auto r = parseOn(p, text);
    // If no fatal error is raised the parse must have succeeded, since the text is balanced; an
    // ordinary parse error would be wrong here.
    EXPECT_TRUE(r.ok);
  } catch (const ModFatal::Fatal&) {
    // giving up with a fatal error is allowed; overflowing the stack is not
  }
}

// ---- run and render ----

TEST(ParseRun, LeavesTheRestUnexaminedAndStartsAtLineOneColumnOne) {
  const auto p = lit("{");
  auto ok = run(p, "{ anything \xff");
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.value, "{");
  auto bad = run(p, "x");
  ASSERT_FALSE(bad.ok);
  EXPECT_EQ(bad.error.pos.line, 1);
  EXPECT_EQ(bad.error.pos.column, 1);
  EXPECT_EQ(render(bad.error), "(line 1, column 1):\nunexpected \"x\"\nexpecting \"{\"");
  EXPECT_EQ(render(bad.error, "prog.k"), "\"prog.k\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"{\"");
}

TEST(ParseRun, TheErrorOutlivesItsParser) {
  // Labels and literals own their texts; more than a few items take the longer list.
  Result<std::string> r;
  {
    std::vector<Parser<std::string>> alternatives{label(lit("scrie"), "Instructiune")};
    for (const char* k : {"daca", "fie", "cat ", "text", "pentru", "repeta", "executa"})
      alternatives.push_back(lit(k));
    r = run(blanks() >> choice(alternatives), "  x");
  }
  const Result<std::string> copy = r;
  const std::string want =
      "(line 1, column 3):\nunexpected \"x\"\nexpecting space, Instructiune, \"daca\", \"fie\", \"cat \", "
      "\"text\", \"pentru\", \"repeta\" or \"executa\"";
  EXPECT_EQ(render(r.error), want);
  EXPECT_EQ(render(copy.error), want);
}

// ---- the grammar over its table of names ----

TEST(ParseGrammar, TheStatementParserEntersNamesInTheTableItIsBuiltOver) {
  auto symbols = std::make_shared<ModEnvironment::Symbols>();
  const auto parsed =
      run(ModPcommand::ppcommand(*symbols), "{fie x = 1; fie v[x] = x + 1; fie y = v[1] * 10}");
  ASSERT_TRUE(parsed.ok);
  ModConsole::Console console;
  auto o = ModEnvironment::runarb(parsed.value, symbols, console);
  ASSERT_FALSE(o.failed) << o.message;
  EXPECT_EQ(ModEnvironment::display(o.value), "20");
  std::vector<std::string> keys;
  for (const auto& entry : o.store.ordered()) keys.push_back(entry.key.text(*symbols));
  EXPECT_EQ(keys, (std::vector<std::string>{"v1", "x", "y"}));
}

TEST(ParseGrammar, AStatementErrorRendersAfterTheGrammarIsGone) {
  ModEnvironment::Symbols symbols;
  const auto r = run(ModPcommand::ppcommand(symbols), "{fie a = 1;}");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(render(r.error), "(line 1, column 12):\nunexpected \"}\"\nexpecting space or Comanda corecta.");
}

// One comparison text: what pcomp makes of it, whichever of its two readings is built.
struct Comparison {
  const char* text;
  bool ok, consumed;
  const char* rest;   // what a success leaves
  const char* value;  // display form of a success's value
  std::string error;  // the failure, or the carried error of a success
};

TEST(ParseGrammar, ComparisonsAndBareExpressionsReadTheSameEitherWay) {
  // what may follow an operand: after its digits, or after its blanks
  const std::string digits = "\nexpecting digit, space, \"*\", \"/\", \"%\", \"+\" or \"-\"";
  const std::string more = "\nexpecting space, \"*\", \"/\", \"%\", \"+\" or \"-\"";
  const std::string atEnd = "\nunexpected end of input" + digits;
  const std::string operand =
      "\nexpecting \"(\", Numele variabilei e format din litere si cifre, incepe cu litera.., letter or "
      "Number expected.";
  const Comparison rows[] = {
      {"3 > 2", true, true, "", "1", "(line 1, column 6):" + atEnd},
      {"2 >= 2", true, true, "", "1", "(line 1, column 7):" + atEnd},
      {"3<2", true, true, "", "0", "(line 1, column 4):" + atEnd},
      {"2 <= 3 ;", true, true, ";", "1", "(line 1, column 8):\nunexpected \";\"" + more},
      {"2 == 2", true, true, "", "1", "(line 1, column 7):" + atEnd},
      {"2 != 3", true, true, "", "1", "(line 1, column 7):" + atEnd},
      {"2 # 2", true, true, "", "0", "(line 1, column 6):" + atEnd},
      {"(1 + 2) > 2", true, true, "", "1", "(line 1, column 12):" + atEnd},
      {"0 - 5 < 0 - 3", true, true, "", "1", "(line 1, column 14):" + atEnd},
      {"12 >= 3x", true, true, "x", "1", "(line 1, column 8):\nunexpected \"x\"" + digits},
      // no chaining, and no other operator: the bare left operand and its blanks
      {"1 < 2 < 3", true, true, "< 3", "1", "(line 1, column 7):\nunexpected \"<\"" + more},
      {"4 + 1", true, true, "", "5", "(line 1, column 6):" + atEnd},
      {"7 > = 2", true, true, "> = 2", "7", "(line 1, column 3):\nunexpected \">\"" + more},
      {"7 = 2", true, true, "= 2", "7", "(line 1, column 3):\nunexpected \"=\"" + more},
      {"7 =< 2", true, true, "=< 2", "7", "(line 1, column 3):\nunexpected \"=\"" + more},
      {"7 <> 2", true, true, "<> 2", "7", "(line 1, column 3):\nunexpected \"<\"" + more},
      {"7 ! = 2", true, true, "! = 2", "7", "(line 1, column 3):\nunexpected \"!\"" + more},
      {"1 <", true, true, "<", "1", "(line 1, column 3):\nunexpected \"<\"" + more},
      {"1 < (", true, true, "< (", "1", "(line 1, column 3):\nunexpected \"<\"" + more},
      // the left operand fails
      {"(1 > 0)", false, true, "", "",
       "(line 1, column 4):\nunexpected \">\"\nexpecting space, \"*\", \"/\", \"%\", \"+\", \"-\" or \")\""},
      {"x[1 > 2] > 1", false, true, "", "",
       "(line 1, column 5):\nunexpected \">\"\nexpecting space, \"*\", \"/\", \"%\", \"+\", \"-\" or \"]\""},
      {"", false, false, "", "", "(line 1, column 1):\nunexpected end of input" + operand},
      {"# 1", false, false, "", "", "(line 1, column 1):\nunexpected \"#\"" + operand},
  };
  auto symbols = std::make_shared<ModEnvironment::Symbols>();
  const auto comparison = ModPcomp::pcomp(*symbols);
  ModConsole::Console console;
  for (const auto& row : rows) {
    const auto r = parseOn(comparison, row.text);
    EXPECT_EQ(r.ok, row.ok) << row.text;
    EXPECT_EQ(r.consumed, row.consumed) << row.text;
    EXPECT_EQ(r.error, row.error) << row.text;
    if (!r.ok || !row.ok) continue;
    EXPECT_EQ(r.rest, row.rest) << row.text;
    auto o = ModEnvironment::runarb(r.value, symbols, console);
    ASSERT_FALSE(o.failed) << row.text;
    EXPECT_EQ(ModEnvironment::display(o.value), row.value) << row.text;
  }
}

TEST(ParseRender, ErrorsWithoutSomeKindsOfMessage) {
  // An error with no messages at all continues on the same line after the colon, unlike the
  // others, which begin each message on a new line.
  EXPECT_EQ(render(ParseError::none(Pos{3, 14})), "(line 3, column 14):unknown parse error");
  EXPECT_EQ(render(ParseError::none(Pos{1, 1}), "f"), "\"f\" (line 1, column 1):unknown parse error");

  // These strings are named because the error is given their addresses, so they have to live until
  // it has been rendered.
  const std::string a = "a", b = "b";
  ParseError onlyExpected = ParseError::none(Pos{2, 5});
  onlyExpected.expected.add(&a);
  onlyExpected.expected.add(&b);
  // Items added directly appear unquoted; the quotes seen elsewhere are part of the label texts.
  // With no unexpected character set, that line is left out.
  EXPECT_EQ(render(onlyExpected), "(line 2, column 5):\nexpecting a or b");

  // messages whose texts are all empty still count as messages: no line follows the colon
  const std::string none;
  ParseError emptyExpected = ParseError::none(Pos{1, 1});
  emptyExpected.expected.add(&none);
  EXPECT_EQ(render(emptyExpected), "(line 1, column 1):");
  ParseError emptyPlain = ParseError::none(Pos{1, 1});
  // One empty message is not the same as no messages: an empty list would render as an unknown
  // error.
  emptyPlain.plain = {""};
  EXPECT_EQ(render(emptyPlain), "(line 1, column 1):");

  ParseError endOnly = ParseError::none(Pos{1, 1});
  // End of input is a special value beside the character codes and is rendered in words, without
  // quotes.
  endOnly.unexpected = kEndOfInput;
  EXPECT_EQ(render(endOnly), "(line 1, column 1):\nunexpected end of input");
}

TEST(ParseRender, PlainMessagesJoinedWithoutPrefix) {
  ParseError e = ParseError::none(Pos{1, 2});
  e.unexpected = 'x';
  // The empty text and the second "first" are dropped, which leaves three items to join, and no
  // word such as "expecting" is put before them.
  e.plain = {"first", "", "second", "first", "third"};
  EXPECT_EQ(render(e), "(line 1, column 2):\nunexpected \"x\"\nfirst, second or third");
  ParseError one = ParseError::none(Pos{1, 1});
  one.plain = {"only"};
  EXPECT_EQ(render(one), "(line 1, column 1):\nonly");
}

TEST(ParseRender, MergeKeepsTheFirstPositionAndTheFirstUnexpected) {
  const std::string a = "a", b = "b";
  ParseError first = ParseError::none(Pos{1, 4});
  first.expected.add(&a);
  ParseError second = ParseError::none(Pos{7, 7});
  second.unexpected = 'y';
  second.expected.add(&b);
  second.expected.add(&a);
  // first has no unexpected character, so it takes "y" from second. The position 7:7 is discarded,
  // and of second's items only "b" is new.
  first.merge(second);
  EXPECT_EQ(render(first), "(line 1, column 4):\nunexpected \"y\"\nexpecting a or b");
  ParseError third = ParseError::none(Pos{1, 4});
  third.unexpected = 'z';
  // third already has an unexpected character and keeps "z". It had no expected items, so it takes
  // over second's in their own order, "b" before "a".
  third.merge(second);
  EXPECT_EQ(render(third), "(line 1, column 4):\nunexpected \"z\"\nexpecting b or a");
}

}  // namespace
