#include "calc/score_formulas.h"

#include "calc/extended/to_double.h"

double RequiredCoursework(double exam, double target, double examWeight) {
  const Extended w(examWeight);
  const Extended p = Extended(exam) * w;
  const Extended n = Extended(target) - p;
  const Extended d = Extended(1.0) - w;
  const Extended c = n / d;
  return ToDoubleOrThrow(c);
}

double ResultingTotal(Extended coursework, double exam, double examWeight) {
  const Extended w(examWeight);
  const Extended d = Extended(1.0) - w;
  const Extended a = coursework * d;
  const Extended p = Extended(exam) * w;
  const Extended t = a + p;
  return ToDoubleOrThrow(t);
}
