/*
 * Form helpers for the order page.
 */
var MAX_ITEMS = 25;
var lastTotal = 0.0;

function validateForm(form)
{
  var name = form.elements["name"].value;
  if (name.length == 0 || name.indexOf("@") >= 0) {
    alert('Please enter a valid name.');
    form.elements["name"].focus();
    return false;
  }
  var count = parseInt(form.count.value, 10);
  if (isNaN(count) || count > MAX_ITEMS) {
    window.status = "Too many items: " + count;
    return false;
  }
  return true;
}

function total(prices)
{
  var sum = 0;
  for (var i = 0; i < prices.length; i++) {
    sum += prices[i] * 1.16; // tax
  }
  lastTotal = Math.round(sum * 100) / 100;
  return lastTotal;
}

function highlight(id, on)
{
  var el = document.getElementById(id);
  el.style.background = on ? "#FFFF00" : "";
  el.style.color = on ? 'black' : "";
}

document.forms[0].onSubmit = function () { return validateForm(this); };
window.onLoad = function () {
  var mask = 0xFF & navigator.appVersion.length;
  setTimeout("highlight('total', true)", 500);
};
