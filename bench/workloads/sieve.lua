local n = 1000000
local p = {}
for i = 2, n do
  p[i] = 1
end
local i = 2
while i * i <= n do
  if p[i] == 1 then
    for j = i * i, n, i do
      p[j] = 0
    end
  end
  i = i + 1
end
local c = 0
for i = 2, n do
  if p[i] == 1 then c = c + 1 end
end
print(c)
