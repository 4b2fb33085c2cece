/*
 * Advances a Fibonacci pair 200000 times in mpz_class and prints the term reached.
 */
#include <gmpxx.h>
#include <iostream>

int main() {
  const mpz_class n = 200000;
  mpz_class a = 0, b = 1, t, k = 0;
  while (k < n) {
    t = a + b;
    a = b;
    b = t;
    k = k + 1;
  }
  std::cout << a << '\n';
}
