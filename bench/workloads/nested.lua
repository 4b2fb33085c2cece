local s, t = 0, 0
for i = 0, 3000 - 1 do
  for j = 0, 1000 - 1 do
    local r = (i + j) % 7
    if r == 0 or r == 1 then
      s = s + j
    elseif r == 2 then
      s = s + i
    elseif r == 3 or r == 4 or r == 5 then
      t = t + 1
    elseif r == 6 then
      s = s - 1
    end
    if j % 2 == 0 and r > 3 then
      t = t + 2
    else
      s = s + 1
    end
  end
end
print(s)
print(t)
