-- Lua has no big integers: a and b are arrays of base-1e18 limbs, least
-- significant first; the sum of two limbs and a carry stays below 2^63.
local BASE = 1000000000000000000
local n = 200000

-- x := x + y, in place.
local function add_into(x, y)
  local carry = 0
  local nx, ny = #x, #y
  local m = nx > ny and nx or ny
  for i = 1, m do
    local v = (x[i] or 0) + (y[i] or 0) + carry
    if v >= BASE then
      x[i] = v - BASE
      carry = 1
    else
      x[i] = v
      carry = 0
    end
  end
  if carry > 0 then x[m + 1] = carry end
end

local a, b = {0}, {1}
local k = 0
while k < n do
  add_into(a, b) -- a becomes a + b, the new b; the old b is the new a
  a, b = b, a
  k = k + 1
end
local parts = {string.format("%d", a[#a])}
for i = #a - 1, 1, -1 do
  parts[#parts + 1] = string.format("%018d", a[i])
end
print(table.concat(parts))
