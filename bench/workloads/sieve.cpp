// The flags and counters are mpz_class like every value of the interpreter;
// only the vector index is a machine word.
#include <gmpxx.h>
#include <iostream>
#include <vector>

int main() {
  const mpz_class n = 1000000;
  std::vector<mpz_class> p(n.get_ui() + 1);
  for (mpz_class i = 2; i <= n; i = i + 1) p[i.get_ui()] = 1;
  for (mpz_class i = 2; i * i <= n; i = i + 1)
    if (p[i.get_ui()] == 1)
      for (mpz_class j = i * i; j <= n; j = j + i) p[j.get_ui()] = 0;
  mpz_class c = 0;
  for (mpz_class i = 2; i <= n; i = i + 1)
    if (p[i.get_ui()] == 1) c = c + 1;
  std::cout << c << '\n';
}
