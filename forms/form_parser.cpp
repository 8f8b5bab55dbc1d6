#include "forms/form_parser.h"

#include <charconv>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/unicode_string.h"

namespace forms {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw Exception(Utf8ToUnicode("Form description line " + std::to_string(line) + ": " + what));
}

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }

// How a character is shown in an error message: printable ASCII as itself, anything else by code.
std::string Describe(char c) {
  if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

enum class TokenKind { End, Identifier, Integer, String, Symbol };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // identifier, symbol, or the integer as written
  std::int32_t integer = 0;
  UnicodeString string;
  int line = 1;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    SkipSpace();
    Token token;
    token.line = line_;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (IsIdentifierStart(c)) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && IsIdentifierPart(text_[pos_])) ++pos_;
      token.kind = TokenKind::Identifier;
      token.text = text_.substr(start, pos_ - start);
    } else if (IsDigit(c) || (c == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
      ReadInteger(token);
    } else if (c == '\'' || c == '#') {
      ReadString(token);
    } else if (std::string_view(":=.[](),").find(c) != std::string_view::npos) {
      token.kind = TokenKind::Symbol;
      token.text = std::string(1, c);
      ++pos_;
    } else {
      Fail(line_, "unexpected character " + Describe(c));
    }
    return token;
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        // A byte-order mark at the very start is not part of the text.
        if (pos_ == 0 && text_.starts_with(kUtf8ByteOrderMark)) {
          pos_ = kUtf8ByteOrderMark.size();
          continue;
        }
        return;
      }
      ++pos_;
    }
  }

  void ReadInteger(Token& token) {
    const std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && IsIdentifierPart(text_[pos_])) {
      Fail(line_, "unexpected character " + Describe(text_[pos_]) + " in a number");
    }
    token.kind = TokenKind::Integer;
    token.text = text_.substr(start, pos_ - start);
    const auto [end, error] = std::from_chars(token.text.data(), token.text.data() + token.text.size(), token.integer);
    if (error != std::errc() || end != token.text.data() + token.text.size()) {
      Fail(line_, "integer " + token.text + " is out of range");
    }
  }

  // Quoted parts and #NNN codes written without space between them form one string.
  void ReadString(Token& token) {
    token.kind = TokenKind::String;
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '\'') {
        ReadQuoted(token.string);
      } else {
        token.string += ReadCharacterCode();
      }
    }
  }

  void ReadQuoted(UnicodeString& out) {
    std::string utf8;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') Fail(line_, "unterminated string");
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          utf8 += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      utf8 += text_[pos_++];
    }
    out += Utf8ToUnicode(utf8);
  }

  char16_t ReadCharacterCode() {
    ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    const std::string_view digits = text_.substr(start, pos_ - start);
    if (digits.empty()) Fail(line_, "'#' without a character code");
    unsigned code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (error != std::errc() || end != digits.data() + digits.size() || code > 0xFFFF) {
      Fail(line_, "character code #" + std::string(digits) + " is above 65535");
    }
    return static_cast<char16_t>(code);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  DescriptionObject ParseDocument() {
    DescriptionObject root = ParseObject();
    if (current_.kind != TokenKind::End) Fail(current_.line, "text after the last 'end'");
    return root;
  }

 private:
  void Advance() { current_ = lexer_.Next(); }

  bool AtIdentifier(std::string_view text) const {
    return current_.kind == TokenKind::Identifier && current_.text == text;
  }
  bool AtSymbol(char symbol) const {
    return current_.kind == TokenKind::Symbol && current_.text.size() == 1 && current_.text[0] == symbol;
  }

  std::string Describe(const Token& token) const {
    switch (token.kind) {
      case TokenKind::End: return "the end of the text";
      case TokenKind::String: return "a string";
      case TokenKind::Integer: return token.text;
      case TokenKind::Identifier:
      case TokenKind::Symbol: return "'" + token.text + "'";
    }
    return {};
  }

  std::string ExpectIdentifier(const std::string& what) {
    if (current_.kind != TokenKind::Identifier) Fail(current_.line, "expected " + what + ", found " + Describe(current_));
    std::string text = current_.text;
    Advance();
    return text;
  }

  void ExpectSymbol(char symbol, const std::string& where) {
    if (!AtSymbol(symbol)) {
      Fail(current_.line, std::string("expected '") + symbol + "' " + where + ", found " + Describe(current_));
    }
    Advance();
  }

  DescriptionObject ParseObject() {
    DescriptionObject object;
    object.line = current_.line;
    if (!AtIdentifier("object")) Fail(current_.line, "expected 'object', found " + Describe(current_));
    Advance();
    object.name = ExpectIdentifier("the object's name");
    ExpectSymbol(':', "after the object's name");
    object.className = ExpectIdentifier("the object's class");
    for (;;) {
      if (current_.kind == TokenKind::End) {
        Fail(current_.line, "missing 'end' of object " + object.name + " from line " + std::to_string(object.line));
      }
      if (AtIdentifier("end")) {
        Advance();
        return object;
      }
      if (AtIdentifier("object")) {
        object.children.push_back(ParseObject());
      } else {
        object.properties.push_back(ParseProperty());
      }
    }
  }

  DescriptionProperty ParseProperty() {
    DescriptionProperty property;
    property.line = current_.line;
    property.name = ExpectIdentifier("a property name, 'object' or 'end'");
    while (AtSymbol('.')) {
      Advance();
      property.name += '.';
      property.name += ExpectIdentifier("a property name after '.'");
    }
    ExpectSymbol('=', "after " + property.name);
    property.value = ParseValue(property.name);
    return property;
  }

  DescriptionValue ParseValue(const std::string& propertyName) {
    DescriptionValue value;
    switch (current_.kind) {
      case TokenKind::Integer:
        value.kind = DescriptionValue::Kind::Integer;
        value.integer = current_.integer;
        Advance();
        return value;
      case TokenKind::String:
        value.kind = DescriptionValue::Kind::String;
        value.string = current_.string;
        Advance();
        return value;
      case TokenKind::Identifier:
        value.kind = DescriptionValue::Kind::Identifier;
        value.identifier = current_.text;
        Advance();
        return value;
      case TokenKind::Symbol:
        if (AtSymbol('[')) return ParseSet();
        if (AtSymbol('(')) return ParseStringList();
        break;
      case TokenKind::End: break;
    }
    Fail(current_.line, "expected a value for " + propertyName + ", found " + Describe(current_));
  }

  DescriptionValue ParseSet() {
    DescriptionValue value;
    value.kind = DescriptionValue::Kind::Set;
    Advance();
    if (AtSymbol(']')) {
      Advance();
      return value;
    }
    for (;;) {
      value.members.push_back(ExpectIdentifier("a set member"));
      if (AtSymbol(']')) break;
      ExpectSymbol(',', "or ']' in a set");
    }
    Advance();
    return value;
  }

  DescriptionValue ParseStringList() {
    DescriptionValue value;
    value.kind = DescriptionValue::Kind::StringList;
    const int line = current_.line;
    Advance();
    while (!AtSymbol(')')) {
      if (current_.kind == TokenKind::End) Fail(current_.line, "missing ')' of the list from line " + std::to_string(line));
      if (current_.kind != TokenKind::String) Fail(current_.line, "expected a string or ')' in a list, found " + Describe(current_));
      value.strings.push_back(current_.string);
      Advance();
    }
    Advance();
    return value;
  }

  Lexer lexer_;
  Token current_;
};

}  // namespace

DescriptionObject ParseFormDescription(std::string_view text) { return Parser(text).ParseDocument(); }

}  // namespace forms
