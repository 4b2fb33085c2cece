/*
 * Multiplies 1 through 20000 together in mpz_class and prints the product.
 */
#include <gmpxx.h>
#include <iostream>

int main() {
  const mpz_class n = 20000;
  mpz_class f = 1, k = 1;
  while (k <= n) {
    f = f * k;
    k = k + 1;
  }
  std::cout << f << '\n';
}
