// Same loop as count.kesta, every value an mpz_class.
#include <gmpxx.h>
#include <iostream>

int main() {
  mpz_class i = 0;
  const mpz_class n = 10000000;
  while (i < n) i = i + 1;
  std::cout << i << '\n';
}
