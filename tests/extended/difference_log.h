#pragma once
// Collects the disagreements of a differential run: all are counted, the first few described.

#include <cstddef>
#include <string>
#include <vector>

class DifferenceLog {
 public:
  void Add(std::string description) {
    ++count_;
    if (examples_.size() < kExamplesKept) examples_.push_back(std::move(description));
  }

  std::size_t Count() const { return count_; }

  std::string Summary() const {
    std::string text = std::to_string(count_) + " differences; first ones:";
    for (const std::string& example : examples_) text += "\n  " + example;
    return text;
  }

 private:
  static constexpr std::size_t kExamplesKept = 12;
  std::size_t count_ = 0;
  std::vector<std::string> examples_;
};
