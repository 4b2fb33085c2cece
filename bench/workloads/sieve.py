n = 1000000
p = [0] * (n + 1)
for i in range(2, n + 1):
    p[i] = 1
i = 2
while i * i <= n:
    if p[i] == 1:
        for j in range(i * i, n + 1, i):
            p[j] = 0
    i = i + 1
c = 0
for i in range(2, n + 1):
    if p[i] == 1:
        c = c + 1
print(c)
