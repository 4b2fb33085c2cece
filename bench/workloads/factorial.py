import sys

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
n = 20000
f = 1
k = 1
while k <= n:
    f = f * k
    k = k + 1
print(f)
