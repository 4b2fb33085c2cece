import sys

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
n = 200000
a = 0
b = 1
k = 0
while k < n:
    t = a + b
    a = b
    b = t
    k = k + 1
print(a)
