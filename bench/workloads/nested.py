s = 0
t = 0
for i in range(0, 3000):
    for j in range(0, 1000):
        r = (i + j) % 7
        if r == 0 or r == 1:
            s = s + j
        elif r == 2:
            s = s + i
        elif r == 3 or r == 4 or r == 5:
            t = t + 1
        elif r == 6:
            s = s - 1
        if j % 2 == 0 and r > 3:
            t = t + 2
        else:
            s = s + 1
print(s)
print(t)
