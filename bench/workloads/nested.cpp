/*
 * Runs 3000 by 1000 rounds of branching mpz_class arithmetic and prints both sums.
 */
#include <gmpxx.h>
#include <iostream>

int main() {
  mpz_class s = 0, t = 0, r;
  for (mpz_class i = 0; i < 3000; i = i + 1)
    for (mpz_class j = 0; j < 1000; j = j + 1) {
      r = (i + j) % 7;  // operands are non-negative, so truncation equals flooring
      if (r == 0 || r == 1)
        s = s + j;
      else if (r == 2)
        s = s + i;
      else if (r == 3 || r == 4 || r == 5)
        t = t + 1;
      else if (r == 6)
        s = s - 1;
      // The else also takes odd j with r above 3, so one side runs each round.
      if (j % 2 == 0 && r > 3)
        t = t + 2;
      else
        s = s + 1;
    }
  std::cout << s << '\n' << t << '\n';
}
